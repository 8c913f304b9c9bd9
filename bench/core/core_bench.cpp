// Costs of the per-frame building blocks: event dispatch, reactive updates, container lookups
// and writing a save record.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/container.h"
#include "platform/core/events.h"
#include "platform/core/json_archive.h"
#include "platform/core/reactive.h"

namespace {

// Each benchmark prepares its subject before the state loop, so setup stays outside the measured
// time and only the loop body counts. The event and reactive cases route calls into totals the
// handlers change, the container case looks a service up from a child container, and the save
// cases share one sample record between writing and reading. Most loops hand a result to
// DoNotOptimize, which stops the optimizer from dropping the work.
struct Counter {
    int64_t total = 0;
    void Add(int v) { total += v; }
};

void BM_EventInvokeTenHandlers(benchmark::State& state) {
    std::vector<Counter> counters(10);
    platform::Event<int> event;
    // Iterates by reference because each delegate is bound to the address of its counter. The
    // vector has its full size already and must not grow while the event holds those addresses.
    for (auto& c : counters) {
        event += platform::Delegate<void(int)>::Bind(&c, &Counter::Add);
    }
    for (auto _ : state) {
        event.Invoke(1);
    }
    benchmark::DoNotOptimize(counters.front().total);
}
BENCHMARK(BM_EventInvokeTenHandlers);

void BM_EventRemoveAndAdd(benchmark::State& state) {
    std::vector<Counter> counters(20);
    platform::Event<int> event;
    for (auto& c : counters) {
        event += platform::Delegate<void(int)>::Bind(&c, &Counter::Add);
    }
    for (auto _ : state) {
        // Binding happens inside the loop, so its cost is part of the figure. The target is the
        // eleventh of twenty counters, neither first nor last in the order they were added.
        auto handler = platform::Delegate<void(int)>::Bind(&counters[10], &Counter::Add);
        event.Remove(handler);
        event.Add(handler);
    }
}
BENCHMARK(BM_EventRemoveAndAdd);

void BM_ReactiveSetValueFiveSubscribers(benchmark::State& state) {
    platform::ReactiveProperty<double> coins{0.0};
    double seen = 0;
    // Declared after coins and seen, so it is destroyed before both, while the double captured by
    // reference still exists.
    platform::CompositeSubscription bag;
    for (int i = 0; i < 5; ++i) {
        bag += coins.SubscribeSkipCurrent([&seen](const double& v) { seen += v; });
    }
    double value = 0;
    for (auto _ : state) {
        // The value grows by one on each pass, so no call passes the value the property already
        // holds.
        coins.SetValue(value += 1.0);
    }
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_ReactiveSetValueFiveSubscribers);

class IService {
public:
    virtual ~IService() = default;
    virtual int Value() const = 0;
};
class Service : public IService {
public:
    int Value() const override { return 1; }
};

void BM_ContainerResolveSingleFromSubContainer(benchmark::State& state) {
    platform::Container project;
    project.Bind<IService>().To<Service>().AsSingle();
    // Gives the container thirty more bindings under distinct ids, filler0 to filler29, so the
    // lookup does not run against a nearly empty one.
    for (int i = 0; i < 30; ++i) {
        project.Bind<int>().WithId("filler" + std::to_string(i)).FromValue(i);
    }
    // Nothing is bound in the child itself, so the service has to come from project, which is
    // declared first and outlives it.
    auto module = project.CreateSubContainer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(module->Resolve<IService>());
    }
}
BENCHMARK(BM_ContainerResolveSingleFromSubContainer);

struct Part {
    std::vector<int> UnlockParts;
    void Describe(platform::JsonArchive& a) { a.Member("UnlockParts", UnlockParts); }
};
struct Record {
    std::vector<Part> Parts;
    platform::ReactiveProperty<int> Level{3};
    double Coins = 12345.5;
    void Describe(platform::JsonArchive& a) {
        a.Member("Parts", Parts);
        a.Member("Level", Level);
        a.Member("Coins", Coins);
    }
};

Record MakeRecord() {
    Record r;
    r.Parts.resize(8);
    for (auto& p : r.Parts) {
        // Eight parts of forty entries make 320 integers, the bulk of the text written and read.
        p.UnlockParts.assign(40, -1);
    }
    return r;
}

void BM_WriteSaveRecord(benchmark::State& state) {
    Record r = MakeRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::WriteJson(r));
    }
}
BENCHMARK(BM_WriteSaveRecord);

void BM_ReadSaveRecord(benchmark::State& state) {
    const std::string text = *platform::WriteJson(MakeRecord());
    for (auto _ : state) {
        // A fresh record on each pass means reading starts from empty vectors; its construction
        // and destruction are timed too.
        Record r;
        benchmark::DoNotOptimize(platform::ReadJsonText(text, r));
    }
}
BENCHMARK(BM_ReadSaveRecord);

}  // namespace

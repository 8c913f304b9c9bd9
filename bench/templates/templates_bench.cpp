// Instantiating a 200-object template (a level-sized hierarchy with components, field values
// and references between the objects), and parsing it.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/container.h"
#include "platform/scene/world.h"
#include "platform/templates/template.h"

namespace platform {
namespace {

// Its fields cover several kinds of value: a number, a vector, a colour, an asset reference and a
// pointer to another object's transform.
class Pickup : public Component {
public:
    // These names are the keys that LevelText writes for the component, so a renamed field has to
    // change in both places.
    static void Describe(FieldList<Pickup>& fields) {
        fields.Add("m_moneyCount", &Pickup::m_moneyCount);
        fields.Add("m_spin", &Pickup::m_spin);
        fields.Add("m_tint", &Pickup::m_tint);
        fields.Add("m_model", &Pickup::m_model);
        fields.Add("m_next", &Pickup::m_next);
    }
    int m_moneyCount = 5;
    Vec3 m_spin;
    Color m_tint;
    AssetRef m_model;
    // Null marks the end of the chain.
    Transform* m_next = nullptr;
};

// Placed on the root only. The root comes first in the text, so its points refer to objects that
// are described after it.
class Track : public Component {
public:
    static void Describe(FieldList<Track>& fields) {
        fields.Add("m_points", &Track::m_points);
        fields.Add("m_speedCurve", &Track::m_speedCurve);
        fields.Add("m_name", &Track::m_name);
    }
    std::vector<Transform*> m_points;
    AnimationCurve m_speedCurve;
    std::string m_name;
};

// One root with a track, 199 children each carrying a pickup that refers to its successor.
std::string LevelText() {
    // The root object stays open here: the loop adds its points, and the line after the loop
    // closes the list, the component, the component array and the object.
    std::string text =
        R"({"objects": [{"id": "root", "name": "Level", "components": [{"type": "Track", "m_name": "bench",
        "m_speedCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}, "m_points": [)";
    for (int i = 1; i < 200; ++i)
        text += (i > 1 ? "," : "") + std::string(R"({"ref": "p)") + std::to_string(i) + "\"}";
    text += "]}]}";
    for (int i = 1; i < 200; ++i) {
        // For i = 198 this refers to p199; for i = 199 the sum is 200, so the last pickup gets
        // null.
        const std::string next = i + 1 < 200 ? R"({"ref": "p)" + std::to_string(i + 1) + "\"}" : "null";
        text += R"(, {"id": "p)" + std::to_string(i) + R"(", "name": "Pickup)" + std::to_string(i) +
                R"(", "position": [0, 0, )" + std::to_string(i) +
                R"(], "components": [{"type": "Pickup", "m_moneyCount": 7, "m_spin": [0, 90, 0],
                   "m_tint": "#FFCC00FF", "m_model": "0123456789abcdef0123456789abcdef", "m_next": )" +
                next + "}]}";
    }
    return text + "]}";
}

void BM_Instantiate200ObjectTemplate(benchmark::State& state) {
    ComponentRegistry registry;
    // The registered names have to match the "type" values in LevelText.
    registry.Register<Pickup>("Pickup");
    registry.Register<Track>("Track");
    TemplateInstantiator instantiator(registry);
    // Parsed once before the loop, so reading the JSON is not part of the instantiation time.
    std::shared_ptr<const Template> level = Template::Parse(LevelText(), "bench.json");
    World world;
    Container container;
    for (auto _ : state) {
        GameObject* root = instantiator.Instantiate(*level, world, container);
        benchmark::DoNotOptimize(root);
        // The clean-up is not timed. Without it every iteration would leave another 200 objects in
        // the world, and later iterations would run in a larger one.
        state.PauseTiming();
        world.Destroy(root);
        world.Step(0.016f);
        state.ResumeTiming();
    }
    state.counters["objects"] = level->ObjectCount();
}
BENCHMARK(BM_Instantiate200ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_Parse200ObjectTemplate(benchmark::State& state) {
    const std::string text = LevelText();
    for (auto _ : state) benchmark::DoNotOptimize(Template::Parse(text, "bench.json"));
    // The bytes of all iterations together, from which the library reports a throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Parse200ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform

/*
 * Exercises the dependency container: bindings map interface types to sources, and resolving
 * creates, decorates, injects and shares the objects. Small service classes report their own name
 * or record what was injected, so a result tells which binding, decorator or container produced
 * it. Further tests cover lookup through a parent container, error texts, factories, queued
 * injection and the lifecycle, in which Initialize runs objects by execution order and destroying
 * the container disposes them in reverse.
 */
#include "platform/core/container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::Container;
using platform::ContainerError;
using platform::IFactory;
using testing::HasSubstr;

namespace test_services {

class IAds {
public:
    virtual ~IAds() = default;
    virtual std::string Name() const = 0;
};

class AdsSimulator : public IAds {
public:
    std::string Name() const override { return "simulator"; }
};

class IAdsStatus {
public:
    virtual ~IAdsStatus() = default;
    virtual bool Ready() const = 0;
};

// With two polymorphic bases the IAds and IAdsStatus parts lie at different addresses, so a
// container that kept one untyped pointer for both would hand out a wrong one.
class AdsNetwork : public IAds, public IAdsStatus {
public:
    std::string Name() const override { return "network"; }
    bool Ready() const override { return true; }
};

// Decorators receive the inner instance.
class AdsProxy : public IAds {
public:
    explicit AdsProxy(std::shared_ptr<IAds> inner) : m_inner(std::move(inner)) {}
    std::string Name() const override { return "proxy(" + m_inner->Name() + ")"; }
    // Remembers the container, so a test can tell that a decorator is injected like an ordinary
    // product.
    void Inject(Container& container) { injectedWith = &container; }
    Container* injectedWith = nullptr;

private:
    std::shared_ptr<IAds> m_inner;
};

class AdsLogger : public IAds {
public:
    explicit AdsLogger(std::shared_ptr<IAds> inner) : m_inner(std::move(inner)) {}
    std::string Name() const override { return "logger(" + m_inner->Name() + ")"; }

private:
    std::shared_ptr<IAds> m_inner;
};

// Counts its injections and keeps the service it received. Resolve throws when IAds is unbound, so
// this class needs that binding, unlike Command below.
class Consumer {
public:
    void Inject(Container& container) {
        ads = container.Resolve<IAds>();
        ++injections;
    }
    std::shared_ptr<IAds> ads;
    int injections = 0;
};

// Both derived models are reached through this one base, and the key shows which binding answered.
class Model {
public:
    virtual ~Model() = default;
    virtual std::string Key() const = 0;
};
class UserModel : public Model {
public:
    std::string Key() const override { return "user"; }
};
class GameModel : public Model {
public:
    std::string Key() const override { return "game"; }
};

class Command {
public:
    Command(std::string target, int count) : target(std::move(target)), count(count) {}
    virtual ~Command() = default;
    // TryResolve leaves the pointer null when IAds is unbound, so a command can also be built in a
    // container without ads.
    void Inject(Container& container) { ads = container.TryResolve<IAds>(); }
    std::string target;
    int count;
    std::shared_ptr<IAds> ads;
};

class LoudCommand : public Command {
public:
    using Command::Command;
};

// A <-> B through Inject.
class CycleB;
class CycleA {
public:
    // Only declared here, because the body resolves CycleB, which is still an incomplete type at
    // this point.
    void Inject(Container& container);
};
class CycleB {
public:
    void Inject(Container& container) { container.Resolve<CycleA>(); }
};
void CycleA::Inject(Container& container) { container.Resolve<CycleB>(); }

}  // namespace test_services

namespace {

using namespace test_services;

TEST(ContainerTest, SingleIsLazyAndShared) {
    Container c;
    // Nothing is created by the binding itself; the first Resolve makes the object and the second
    // returns the same one.
    c.Bind<IAds>().To<AdsSimulator>().AsSingle();
    auto a = c.Resolve<IAds>();
    auto b = c.Resolve<IAds>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->Name(), "simulator");

    Container transient;
    // Without AsSingle each Resolve makes a new object.
    transient.Bind<IAds>().To<AdsSimulator>();
    EXPECT_NE(transient.Resolve<IAds>(), transient.Resolve<IAds>());
}

TEST(ContainerTest, OneSingleServesEveryListedType) {
    Container c;
    // One binding lists three types, so they share a single object. Three separate single bindings
    // would be free to make three.
    c.Bind<IAds, IAdsStatus, AdsNetwork>().To<AdsNetwork>().AsSingle();
    auto ads = c.Resolve<IAds>();
    auto status = c.Resolve<IAdsStatus>();
    auto concrete = c.Resolve<AdsNetwork>();
    // The same object, reached through correctly adjusted pointers.
    EXPECT_EQ(ads.get(), static_cast<IAds*>(concrete.get()));
    EXPECT_EQ(status.get(), static_cast<IAdsStatus*>(concrete.get()));
    EXPECT_TRUE(status->Ready());
}

TEST(ContainerTest, FromInstanceAndValues) {
    Container c;
    auto owned = std::make_shared<AdsSimulator>();
    AdsNetwork unowned;
    c.Bind<IAds>().FromInstance(owned);
    // A raw pointer is bound without taking ownership; deleting this stack object would be
    // undefined behaviour.
    c.Bind<IAdsStatus>().FromInstance(&unowned);
    // Plain values are bound by type as well, so an id is what tells one bool from another.
    c.Bind<bool>().WithId("AutoStartWaiters").FromValue(false);
    EXPECT_EQ(c.Resolve<IAds>(), owned);
    EXPECT_EQ(c.Resolve<IAdsStatus>().get(), &unowned);
    EXPECT_FALSE(*c.Resolve<bool>("AutoStartWaiters"));
}

TEST(ContainerTest, DecoratorsWrapTheBoundInstanceInDeclarationOrder) {
    Container c;
    c.Bind<IAds, AdsSimulator>().To<AdsSimulator>().AsSingle();
    // The first decorator declared ends up innermost: the simulator goes into the proxy, and the
    // proxy into the logger.
    c.Decorate<IAds>().With<AdsProxy>();
    c.Decorate<IAds>().With<AdsLogger>();

    auto ads = c.Resolve<IAds>();
    EXPECT_EQ(ads->Name(), "logger(proxy(simulator))");
    EXPECT_EQ(c.Resolve<IAds>(), ads);  // the decorated single stays single
    // The implementation's own type is not decorated.
    EXPECT_EQ(c.Resolve<AdsSimulator>()->Name(), "simulator");
}

TEST(ContainerTest, DecoratorIsInjectedAndSeesLaterDeclarations) {
    Container c;
    c.Bind<IAds>().To<AdsSimulator>().AsSingle();
    c.Decorate<IAds>().With<AdsProxy>();
    auto first = c.Resolve<IAds>();
    EXPECT_EQ(dynamic_cast<AdsProxy&>(*first).injectedWith, &c);

    // The single and its proxy exist by now, yet the later declaration still applies: the next
    // Resolve puts the logger around what was already built.
    c.Decorate<IAds>().WithMethod([](Container&, std::shared_ptr<IAds> inner) -> std::shared_ptr<IAds> {
        return std::make_shared<AdsLogger>(std::move(inner));
    });
    EXPECT_EQ(c.Resolve<IAds>()->Name(), "logger(proxy(simulator))");
}

TEST(ContainerTest, ResolveAllKeepsBindingOrderAndIdsSeparate) {
    Container c;
    auto user = std::make_shared<UserModel>();
    auto game = std::make_shared<GameModel>();
    c.Bind<UserModel>().FromInstance(user);
    c.Bind<Model>().FromInstance(user);
    c.Bind<GameModel>().FromInstance(game);
    c.Bind<Model>().FromInstance(game);
    // An id forms a group of its own, so this third Model neither appears in the plain ResolveAll
    // nor answers a Resolve without id.
    c.Bind<Model>().WithId("extra").To<GameModel>();

    auto all = c.ResolveAll<Model>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], user);
    EXPECT_EQ(all[1], game);
    EXPECT_EQ(c.ResolveAll<Model>("extra").size(), 1u);
    // An unbound type gives an empty list here, whereas Resolve would throw.
    EXPECT_TRUE(c.ResolveAll<IAds>().empty());

    EXPECT_EQ(c.Resolve<Model>("extra")->Key(), "game");
    EXPECT_THROW(c.Resolve<Model>(), ContainerError);  // two without id: ambiguous
    EXPECT_EQ(c.TryResolve<Model>("missing"), nullptr);
}

TEST(ContainerTest, SubContainerFallsBackToItsParent) {
    Container project;
    project.Bind<IAds>().To<AdsSimulator>().AsSingle();
    project.Bind<Model>().To<UserModel>().AsSingle();
    auto module = project.CreateSubContainer();
    module->Bind<Model>().To<GameModel>().AsSingle();
    // Bound without To, the class is its own implementation. It is injected through the module,
    // whose lookup of IAds goes on to the project.
    module->Bind<Consumer>().AsSingle();

    EXPECT_EQ(module->Resolve<IAds>(), project.Resolve<IAds>());
    EXPECT_EQ(module->Resolve<Model>()->Key(), "game");  // the nearest binding answers
    EXPECT_EQ(project.Resolve<Model>()->Key(), "user");
    EXPECT_EQ(module->Resolve<Consumer>()->ads, project.Resolve<IAds>());
    // Lookup goes from child to parent only; the project does not see what its module binds.
    EXPECT_FALSE(project.HasBinding<Consumer>());

    // Unlike Resolve, which stops at the nearest binding, ResolveAll collects from both
    // containers, the child's own first.
    auto all = module->ResolveAll<Model>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Key(), "game");
    EXPECT_EQ(all[1]->Key(), "user");
}

TEST(ContainerTest, MissingBindingsAndCyclesAreNamed) {
    Container c;
    try {
        c.Resolve<IAds>();
        FAIL() << "expected ContainerError";
    } catch (const ContainerError& e) {
        EXPECT_THAT(e.what(), HasSubstr("test_services::IAds"));
    }
    EXPECT_EQ(c.TryResolve<IAds>(), nullptr);

    // The binding is accepted as it is; the error comes only on Resolve, since an abstract class
    // cannot be constructed.
    c.Bind<IAdsStatus>();  // an interface bound with no source
    EXPECT_THROW(c.Resolve<IAdsStatus>(), ContainerError);

    c.Bind<test_services::CycleA>().AsSingle();
    c.Bind<test_services::CycleB>().AsSingle();
    try {
        // Creating CycleA injects it, which resolves CycleB, whose injection asks for CycleA
        // again. The message lists this path in order of resolution.
        c.Resolve<test_services::CycleA>();
        FAIL() << "expected ContainerError";
    } catch (const ContainerError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Circular dependency: test_services::CycleA -> test_services::CycleB -> "
                                        "test_services::CycleA"));
    }
    // The failed creation leaves nothing half made behind: the error repeats, it does not change.
    EXPECT_THROW(c.Resolve<test_services::CycleB>(), ContainerError);
}

TEST(ContainerTest, FactoriesBuildInjectedProductsFromArguments) {
    Container c;
    c.Bind<IAds>().To<AdsSimulator>().AsSingle();
    c.BindFactory<Command, std::string, int>();
    // The argument types are part of the factory's type, so this one lives beside the two-argument
    // factory. Its method fills in -1 as the count.
    c.BindFactory<Command, std::string>().FromMethod([](Container&, std::string target) {
        return std::make_shared<Command>(target, -1);
    });

    using Factory = IFactory<Command, std::string, int>;
    auto factory = c.Resolve<Factory>();
    auto one = factory->Create("save", 2);
    auto two = factory->Create("load", 3);
    EXPECT_NE(one, two);
    EXPECT_EQ(one->target, "save");
    EXPECT_EQ(two->count, 3);
    // The product was injected by the container after construction, as the factory arguments carry
    // no IAds.
    EXPECT_EQ(one->ads, c.Resolve<IAds>());
    using ShortFactory = IFactory<Command, std::string>;
    EXPECT_EQ(c.Resolve<ShortFactory>()->Create("x")->count, -1);

    // No IAds is bound here, so the command is still created but its ads stay null.
    Container other;
    other.BindFactory<Command, std::string, int>().To<LoudCommand>();
    auto loud = other.Resolve<Factory>()->Create("a", 1);
    EXPECT_NE(dynamic_cast<LoudCommand*>(loud.get()), nullptr);
    EXPECT_EQ(loud->ads, nullptr);
}

TEST(ContainerTest, QueuedObjectsAreInjectedOnce) {
    Container c;
    c.Bind<IAds>().To<AdsSimulator>().AsSingle();
    Consumer sceneObject;
    auto shared = std::make_shared<Consumer>();
    // Queueing only notes the object; injection waits for InjectQueued. The second call below
    // finds nothing left to do, so the counters stay at 1.
    c.QueueForInject(&sceneObject);
    c.QueueForInject(shared);
    EXPECT_EQ(sceneObject.injections, 0);
    c.InjectQueued();
    c.InjectQueued();
    EXPECT_EQ(sceneObject.injections, 1);
    EXPECT_EQ(shared->injections, 1);
    EXPECT_EQ(sceneObject.ads, c.Resolve<IAds>());

    // FromInstance objects are not injected by the container.
    auto given = std::make_shared<Consumer>();
    c.Bind<Consumer>().FromInstance(given);
    c.Resolve<Consumer>();
    EXPECT_EQ(given->injections, 0);
}

// Writes its calls to a shared log. The log pointer starts as null and has to be set before the
// container calls Initialize or Dispose.
struct Lifecycle : platform::IInitializable, platform::IDisposable {
    Lifecycle() = default;
    std::vector<std::string>* log = nullptr;
    std::string name;
    void Initialize() override { log->push_back("init " + name); }
    void Dispose() override { log->push_back("dispose " + name); }
};

TEST(ContainerTest, InitializeAndDisposeFollowExecutionOrder) {
    // Declared outside the inner block because the container's destructor still writes the dispose
    // entries to it.
    std::vector<std::string> log;
    auto make = [&log](std::string name) {
        auto object = std::make_shared<Lifecycle>();
        object->log = &log;
        object->name = std::move(name);
        return object;
    };
    {
        Container c;
        c.Bind<platform::IInitializable, platform::IDisposable>().FromInstance(make("late"));
        // Order -1 comes before the two bindings without an explicit order, which keep their
        // binding order between them.
        c.Bind<platform::IInitializable, platform::IDisposable>().FromInstance(make("registrator")).WithExecutionOrder(-1);
        c.Bind<platform::IInitializable, platform::IDisposable>().FromInstance(make("plain"));
        c.Initialize();
        c.Initialize();  // already initialized objects are not initialized again
        const std::vector<std::string> expected{"init registrator", "init late", "init plain"};
        EXPECT_EQ(log, expected);
        log.clear();
    }
    // Exactly the reverse of initialization, so an object is disposed before those that were
    // initialized ahead of it.
    EXPECT_EQ(log, (std::vector<std::string>{"dispose plain", "dispose late", "dispose registrator"}));
}

TEST(ContainerTest, NonLazyBindingsAreMadeByInitialize) {
    Container c;
    // The two methods add 1 and 100, so the total shows which of them ran and how often.
    int made = 0;
    c.Bind<IAds>()
        .FromMethod([&made](Container&) {
            ++made;
            return std::make_shared<AdsSimulator>();
        })
        .AsSingle()
        .NonLazy();
    c.Bind<IAdsStatus>().FromMethod([&made](Container&) {
        made += 100;
        return std::make_shared<AdsNetwork>();
    });
    EXPECT_EQ(made, 0);
    // Only the NonLazy binding is made, giving 1; had the lazy one run as well, the total would be
    // 101.
    c.Initialize();
    EXPECT_EQ(made, 1);
    // The single made by Initialize is reused, so the method does not run a second time.
    c.Resolve<IAds>();
    EXPECT_EQ(made, 1);
}

}  // namespace

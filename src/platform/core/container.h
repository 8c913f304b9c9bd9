#pragma once
// The dependency-injection container: one per scope (project, scene, module), sub-containers
// see their parent. Installers bind services; objects receive them in one Inject(Container&).
//
//   c.Bind<IAds, AdsSimulator>().To<AdsSimulator>().AsSingle();   // one instance, two types
//   c.Decorate<IAds>().With<AdsProxy>();        // Resolve<IAds>() -> AdsProxy over the simulator
//   c.Bind<bool>().WithId("AutoStartWaiters").FromValue(false);
//   c.BindFactory<SaveCommand, IPersistence&>();   // IFactory<SaveCommand, IPersistence&>
//   auto ads = c.Resolve<IAds>();
//
// Without AsSingle (or FromInstance) a binding makes a new object for every resolution.
//
// How objects are made: a class bound with To<Impl>() (or bound as itself) is constructed with
// its default constructor, a factory's product with the factory's arguments, and a decorator
// with the inner instance (std::shared_ptr<T>). Right after construction, when the class has
// `void Inject(Container&)`, it is called with the container that holds the binding. Objects
// given with FromInstance are not injected (scene objects get their own Inject call; queue
// others with QueueForInject). FromMethod hands construction to a function entirely.
//
// Declare decorators before the decorated type is first resolved where possible; a decorator
// added later still wraps single instances on their next resolution.
//
// Lookup: a type with an id is found only by that id and a type without an id only without
// one. The nearest container that has a match answers Resolve; ResolveAll lists this
// container's matches in binding order, then its parent's. Decorators apply to the bindings
// of their own container. Resolving an unbound or ambiguous type, a binding without a source,
// or a dependency cycle throws ContainerError: those are programming errors; TryResolve is the
// form for services that may be missing.
//
// Lifetime: Initialize() injects the queued objects, creates the NonLazy bindings and calls
// IInitializable::Initialize on the instances bound under IInitializable (ascending execution
// order, then binding order). Dispose() (also run by the destructor) calls IDisposable::Dispose
// on the created instances bound under IDisposable, in the reverse order.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/type_name.h"

namespace platform {

class Container;

class ContainerError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// Creates objects with arguments; bound by Container::BindFactory.
template <typename T, typename... Args>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual std::shared_ptr<T> Create(Args... args) = 0;
};

namespace detail {

template <typename T>
concept Injectable = requires(T& object, Container& container) { object.Inject(container); };

using ErasedPtr = std::shared_ptr<void>;
// Turns a pointer to the implementation into a pointer to one of the bound types.
using Caster = ErasedPtr (*)(const ErasedPtr&);

template <typename Impl, typename Contract>
ErasedPtr CastTo(const ErasedPtr& impl) {
    std::shared_ptr<Contract> contract = std::static_pointer_cast<Impl>(impl);
    return contract;
}

template <typename Impl, typename... Contracts>
std::vector<Caster> CastersFor() {
    static_assert((std::is_convertible_v<Impl*, Contracts*> && ...),
                  "the bound implementation must derive from every bound type");
    return {&CastTo<Impl, Contracts>...};
}

struct Binding {
    std::vector<std::type_index> contracts;
    std::vector<Caster> casters;  // one per contract
    std::optional<std::string> id;
    bool single = false;
    bool nonLazy = false;
    int executionOrder = 0;
    std::function<ErasedPtr(Container&)> create;  // returns the implementation
    std::string implName;
    ErasedPtr instance;  // the implementation, once made (single) or given
    bool creating = false;
    bool initialized = false;
    bool disposed = false;
};

struct BindingEntry {
    std::shared_ptr<Binding> binding;
    size_t contractIndex = 0;
    ErasedPtr decorated;  // single bindings keep their decorated form
    size_t decoratorsApplied = 0;
};

using Decorator = std::function<ErasedPtr(Container&, const ErasedPtr& inner)>;

template <typename T, typename... Args>
class ContainerFactory;

}  // namespace detail

template <typename... Contracts>
class BindingBuilder {
public:
    explicit BindingBuilder(std::shared_ptr<detail::Binding> binding) : m_binding(std::move(binding)) {}

    BindingBuilder& WithId(std::string id) {
        m_binding->id = std::move(id);
        return *this;
    }

    // Constructed with its default constructor, then injected.
    template <typename Impl>
    BindingBuilder& To() {
        static_assert(!std::is_abstract_v<Impl>, "To<Impl>() needs a concrete class");
        static_assert(std::is_default_constructible_v<Impl>, "To<Impl>() needs a default constructor");
        m_binding->casters = detail::CastersFor<Impl, Contracts...>();
        m_binding->implName = TypeName<Impl>();
        m_binding->create = &CreateDefault<Impl>;
        return *this;
    }

    template <typename U>
    BindingBuilder& FromInstance(std::shared_ptr<U> instance) {
        if (!instance) {
            throw ContainerError("FromInstance with an empty pointer for '" + m_binding->implName + "'");
        }
        m_binding->casters = detail::CastersFor<U, Contracts...>();
        m_binding->implName = TypeName<U>();
        m_binding->create = nullptr;
        m_binding->instance = std::move(instance);
        m_binding->single = true;
        return *this;
    }

    // Not owned: the object must outlive the container (scene objects, statics).
    template <typename U>
    BindingBuilder& FromInstance(U* instance) {
        return FromInstance(std::shared_ptr<U>(std::shared_ptr<U>(), instance));
    }

    template <typename U>
    BindingBuilder& FromValue(U value) {
        return FromInstance(std::make_shared<U>(std::move(value)));
    }

    // `method(Container&)` returns std::shared_ptr<U>; it is responsible for any injection.
    template <typename F>
    BindingBuilder& FromMethod(F method) {
        using Result = std::invoke_result_t<F&, Container&>;
        using U = typename Result::element_type;
        m_binding->casters = detail::CastersFor<U, Contracts...>();
        m_binding->implName = TypeName<U>();
        m_binding->create = [method = std::move(method)](Container& container) mutable -> detail::ErasedPtr {
            return std::shared_ptr<U>(method(container));
        };
        return *this;
    }

    BindingBuilder& AsSingle() {
        m_binding->single = true;
        return *this;
    }
    BindingBuilder& AsTransient() {
        m_binding->single = m_binding->instance != nullptr;
        return *this;
    }
    // Created by Container::Initialize rather than on first use.
    BindingBuilder& NonLazy() {
        m_binding->nonLazy = true;
        return *this;
    }
    BindingBuilder& WithExecutionOrder(int order) {
        m_binding->executionOrder = order;
        return *this;
    }

private:
    template <typename Impl>
    static detail::ErasedPtr CreateDefault(Container& container);

    std::shared_ptr<detail::Binding> m_binding;
};

template <typename T, typename... Args>
class FactoryBindingBuilder {
public:
    FactoryBindingBuilder(BindingBuilder<IFactory<T, Args...>> binding,
                          std::shared_ptr<detail::ContainerFactory<T, Args...>> factory)
        : m_binding(std::move(binding)), m_factory(std::move(factory)) {}

    FactoryBindingBuilder& WithId(std::string id) {
        m_binding.WithId(std::move(id));
        return *this;
    }
    // Products are Impl(args...), injected.
    template <typename Impl>
    FactoryBindingBuilder& To();
    // Products come from `method(Container&, args...)` returning std::shared_ptr<T>.
    FactoryBindingBuilder& FromMethod(std::function<std::shared_ptr<T>(Container&, Args...)> method);

private:
    BindingBuilder<IFactory<T, Args...>> m_binding;
    std::shared_ptr<detail::ContainerFactory<T, Args...>> m_factory;
};

template <typename T>
class DecoratorBuilder {
public:
    explicit DecoratorBuilder(std::vector<detail::Decorator>& list) : m_list(list) {}

    // D(std::shared_ptr<T> inner), then injected.
    template <typename D>
    void With() {
        static_assert(std::is_convertible_v<D*, T*>, "a decorator must implement the decorated type");
        static_assert(std::is_constructible_v<D, std::shared_ptr<T>>,
                      "a decorator is constructed from the inner instance (std::shared_ptr<T>)");
        m_list.push_back(&Decorate<D>);
    }

    // `method(Container&, std::shared_ptr<T> inner)` returns the decorated std::shared_ptr<T>.
    void WithMethod(std::function<std::shared_ptr<T>(Container&, std::shared_ptr<T>)> method) {
        m_list.push_back([method = std::move(method)](Container& container, const detail::ErasedPtr& inner) {
            return detail::ErasedPtr(method(container, std::static_pointer_cast<T>(inner)));
        });
    }

private:
    template <typename D>
    static detail::ErasedPtr Decorate(Container& container, const detail::ErasedPtr& inner);

    std::vector<detail::Decorator>& m_list;
};

class Container {
public:
    Container() = default;
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Binds one source under every listed type. With no To/From call, the last listed type is
    // its own implementation (when it is a concrete, default-constructible class).
    template <typename... Contracts>
    BindingBuilder<Contracts...> Bind() {
        static_assert(sizeof...(Contracts) > 0, "Bind needs at least one type");
        auto binding = std::make_shared<detail::Binding>();
        binding->contracts = {std::type_index(typeid(Contracts))...};
        using Last = std::tuple_element_t<sizeof...(Contracts) - 1, std::tuple<Contracts...>>;
        binding->implName = TypeName<Last>();
        AddBinding(binding);
        BindingBuilder<Contracts...> builder(binding);
        if constexpr (!std::is_abstract_v<Last> && std::is_default_constructible_v<Last> &&
                      (std::is_convertible_v<Last*, Contracts*> && ...)) {
            builder.template To<Last>();
        }
        return builder;
    }

    // Binds IFactory<T, Args...>; its products are T(args...) unless To/FromMethod says otherwise.
    template <typename T, typename... Args>
    FactoryBindingBuilder<T, Args...> BindFactory();

    template <typename T>
    DecoratorBuilder<T> Decorate() {
        return DecoratorBuilder<T>(m_decorators[std::type_index(typeid(T))]);
    }

    template <typename T>
    std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), std::nullopt, false));
    }
    template <typename T>
    std::shared_ptr<T> Resolve(std::string_view id) {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), std::string(id), false));
    }
    // nullptr when nothing is bound (ambiguity and cycles still throw).
    template <typename T>
    std::shared_ptr<T> TryResolve() {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), std::nullopt, true));
    }
    template <typename T>
    std::shared_ptr<T> TryResolve(std::string_view id) {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), std::string(id), true));
    }

    template <typename T>
    std::vector<std::shared_ptr<T>> ResolveAll() {
        return CastAll<T>(ResolveAllErased(typeid(T), std::nullopt));
    }
    template <typename T>
    std::vector<std::shared_ptr<T>> ResolveAll(std::string_view id) {
        return CastAll<T>(ResolveAllErased(typeid(T), std::string(id)));
    }

    template <typename T>
    bool HasBinding() const {
        return HasBindingErased(typeid(T), std::nullopt);
    }
    template <typename T>
    bool HasBinding(std::string_view id) const {
        return HasBindingErased(typeid(T), std::string(id));
    }

    // The child resolves through this container when it has no match of its own. The parent
    // must outlive the child.
    std::unique_ptr<Container> CreateSubContainer();
    Container* Parent() const { return m_parent; }

    // Calls object.Inject(*this) when the class has such a member.
    template <typename T>
    void Inject(T& object) {
        if constexpr (detail::Injectable<T>) {
            object.Inject(*this);
        }
    }

    template <typename T>
    void QueueForInject(T* object) {
        if (object != nullptr) {
            m_injectQueue.push_back([object](Container& container) { container.Inject(*object); });
        }
    }
    template <typename T>
    void QueueForInject(std::shared_ptr<T> object) {
        if (object) {
            m_injectQueue.push_back([object](Container& container) { container.Inject(*object); });
        }
    }
    // Injects the queued objects in queue order (objects queued meanwhile included).
    void InjectQueued();

    void Initialize();
    void Dispose();

private:
    template <typename... Contracts>
    friend class BindingBuilder;

    void AddBinding(const std::shared_ptr<detail::Binding>& binding);
    detail::ErasedPtr ResolveErased(std::type_index type, const std::optional<std::string>& id, bool optional);
    std::vector<detail::ErasedPtr> ResolveAllErased(std::type_index type, const std::optional<std::string>& id);
    bool HasBindingErased(std::type_index type, const std::optional<std::string>& id) const;
    std::vector<std::shared_ptr<detail::BindingEntry>> LocalMatches(std::type_index type,
                                                                    const std::optional<std::string>& id);
    detail::ErasedPtr Provide(detail::BindingEntry& entry, std::type_index type);
    detail::ErasedPtr Implementation(detail::Binding& binding, std::type_index type);
    std::vector<std::shared_ptr<detail::BindingEntry>> LifecycleEntries(std::type_index type);

    template <typename T>
    static std::vector<std::shared_ptr<T>> CastAll(std::vector<detail::ErasedPtr> erased) {
        std::vector<std::shared_ptr<T>> result;
        result.reserve(erased.size());
        for (auto& e : erased) {
            result.push_back(std::static_pointer_cast<T>(e));
        }
        return result;
    }

    Container* m_parent = nullptr;
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<detail::BindingEntry>>> m_entries;
    std::vector<std::shared_ptr<detail::Binding>> m_bindings;  // binding order
    std::unordered_map<std::type_index, std::vector<detail::Decorator>> m_decorators;
    std::vector<std::function<void(Container&)>> m_injectQueue;
    bool m_disposed = false;
};

// ---- template definitions that need the complete Container ----

template <typename... Contracts>
template <typename Impl>
detail::ErasedPtr BindingBuilder<Contracts...>::CreateDefault(Container& container) {
    auto object = std::make_shared<Impl>();
    container.Inject(*object);
    return object;
}

template <typename T>
template <typename D>
detail::ErasedPtr DecoratorBuilder<T>::Decorate(Container& container, const detail::ErasedPtr& inner) {
    auto decorator = std::make_shared<D>(std::static_pointer_cast<T>(inner));
    container.Inject(*decorator);
    return std::shared_ptr<T>(std::move(decorator));
}

namespace detail {

template <typename T, typename... Args>
class ContainerFactory final : public IFactory<T, Args...> {
public:
    using Method = std::function<std::shared_ptr<T>(Container&, Args...)>;
    ContainerFactory(Container& container, Method method) : m_container(container), m_method(std::move(method)) {}

    std::shared_ptr<T> Create(Args... args) override { return m_method(m_container, std::forward<Args>(args)...); }
    void SetMethod(Method method) { m_method = std::move(method); }

private:
    Container& m_container;
    Method m_method;
};

template <typename T, typename Impl, typename... Args>
std::shared_ptr<T> MakeProduct(Container& container, Args... args) {
    auto product = std::make_shared<Impl>(std::forward<Args>(args)...);
    container.Inject(*product);
    return product;
}

}  // namespace detail

template <typename T, typename... Args>
FactoryBindingBuilder<T, Args...> Container::BindFactory() {
    typename detail::ContainerFactory<T, Args...>::Method method;
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, Args...>) {
        method = &detail::MakeProduct<T, T, Args...>;
    } else {
        method = [](Container&, Args...) -> std::shared_ptr<T> {
            throw ContainerError("Factory of '" + TypeName<T>() + "' has no product class: use To<Impl>()");
        };
    }
    auto factory = std::make_shared<detail::ContainerFactory<T, Args...>>(*this, std::move(method));
    auto builder = Bind<IFactory<T, Args...>>();
    builder.FromInstance(factory);
    return FactoryBindingBuilder<T, Args...>(builder, factory);
}

template <typename T, typename... Args>
template <typename Impl>
FactoryBindingBuilder<T, Args...>& FactoryBindingBuilder<T, Args...>::To() {
    static_assert(std::is_convertible_v<Impl*, T*>, "the product class must derive from the factory's type");
    static_assert(std::is_constructible_v<Impl, Args...>, "the product class is constructed from the factory's arguments");
    m_factory->SetMethod(&detail::MakeProduct<T, Impl, Args...>);
    return *this;
}

template <typename T, typename... Args>
FactoryBindingBuilder<T, Args...>& FactoryBindingBuilder<T, Args...>::FromMethod(
    std::function<std::shared_ptr<T>(Container&, Args...)> method) {
    m_factory->SetMethod(std::move(method));
    return *this;
}

}  // namespace platform

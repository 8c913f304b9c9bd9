#pragma once
// Multicast events with comparable callbacks, so that a handler added as "this object's
// method" can later be taken out again by naming the same object and method.
//
//   Event<AbstractCommand&, bool> Completed;
//   Completed += Delegate<void(AbstractCommand&, bool)>::Bind(this, &Sequence::OnCommandDone);
//   Completed -= Delegate<void(AbstractCommand&, bool)>::Bind(this, &Sequence::OnCommandDone);
//
// Equality of delegates:
//   - Bind(object, &T::Method): equal to any delegate bound to the same object and method.
//   - WithKey({owner, "name"}, callable): equal to any delegate with the same key.
//   - a plain callable (lambda, function): equal only to itself and to its copies, so keep
//     the Delegate object around if it has to be removed later.
// Empty delegates are never equal to anything and are ignored by Event::Add.

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// Explicit identity for callbacks that are not an object's method: usually the owning object
// and a name for the role the callback plays.
struct DelegateKey {
    const void* owner = nullptr;
    std::string name;
    bool operator==(const DelegateKey&) const = default;
};

template <typename Signature>
class Delegate;

template <typename R, typename... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    // A plain callable; its identity is this delegate (and the copies made from it).
    template <typename F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F&, Args...>)
    Delegate(F&& callable)  // NOLINT(google-explicit-constructor): lets lambdas be passed directly
        : m_impl(std::make_shared<Impl>(Impl{std::function<R(Args...)>(std::forward<F>(callable)), Kind::Unique,
                                             nullptr, nullptr, {}, {}})) {}

    // The object's member function; equal to every delegate of the same object and method.
    template <typename T, typename Method>
        requires std::is_member_function_pointer_v<Method>
    static Delegate Bind(T* object, Method method) {
        Delegate result;
        if (object == nullptr || method == nullptr) {
            return result;
        }
        Impl impl{[object, method](Args... args) -> R {
                      if constexpr (std::is_void_v<R>) {
                          (object->*method)(std::forward<Args>(args)...);
                      } else {
                          return (object->*method)(std::forward<Args>(args)...);
                      }
                  },
                  Kind::Member, IdentityOf(object), &s_methodTypeTag<Method>, {}, {}};
        static_assert(sizeof(Method) <= sizeof(impl.methodBytes), "member pointer larger than expected");
        std::memcpy(impl.methodBytes, &method, sizeof(Method));
        result.m_impl = std::make_shared<Impl>(std::move(impl));
        return result;
    }

    // A callable with an explicit identity.
    template <typename F>
        requires std::is_invocable_r_v<R, F&, Args...>
    static Delegate WithKey(DelegateKey key, F&& callable) {
        Delegate result;
        result.m_impl = std::make_shared<Impl>(
            Impl{std::function<R(Args...)>(std::forward<F>(callable)), Kind::Keyed, nullptr, nullptr, {}, std::move(key)});
        return result;
    }

    // Calling an empty delegate is a programming error, reported as std::function does.
    R operator()(Args... args) const {
        if (!m_impl) {
            throw std::bad_function_call();
        }
        return m_impl->function(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return m_impl != nullptr; }

    bool operator==(const Delegate& other) const {
        if (!m_impl || !other.m_impl) {
            return false;
        }
        if (m_impl == other.m_impl) {
            return true;
        }
        if (m_impl->kind != other.m_impl->kind) {
            return false;
        }
        switch (m_impl->kind) {
            case Kind::Unique:
                return false;
            case Kind::Member:
                return m_impl->object == other.m_impl->object && m_impl->methodType == other.m_impl->methodType &&
                       std::memcmp(m_impl->methodBytes, other.m_impl->methodBytes, sizeof(m_impl->methodBytes)) == 0;
            case Kind::Keyed:
                return m_impl->key == other.m_impl->key;
        }
        return false;
    }

private:
    enum class Kind { Unique, Member, Keyed };

    struct Impl {
        std::function<R(Args...)> function;
        Kind kind;
        const void* object;
        const void* methodType;
        alignas(std::max_align_t) unsigned char methodBytes[2 * sizeof(void*) + sizeof(std::ptrdiff_t)];
        DelegateKey key;
    };

    template <typename Method>
    static inline const char s_methodTypeTag = 0;

    // The same object reached through different base classes must compare equal.
    template <typename T>
    static const void* IdentityOf(T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(object);
        } else {
            return static_cast<const void*>(object);
        }
    }

    std::shared_ptr<const Impl> m_impl;
};

// An ordered list of callbacks invoked together. Invoke works on the list as it was when the
// call began (as multicast delegates do): a handler may remove itself or others, or add new
// ones, while it runs; handlers added during the call are first called by the next Invoke, and
// handlers removed during the call are still called by this one if they had not been reached.
// The event may even be destroyed by one of its handlers.
template <typename... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Duplicates are allowed; each copy is called.
    void Add(Handler handler) {
        if (!handler) {
            return;
        }
        Writable().push_back(std::move(handler));
    }

    // Removes the first handler equal to `handler`; false when there was none.
    bool Remove(const Handler& handler) {
        if (!m_handlers) {
            return false;
        }
        for (size_t i = 0; i < m_handlers->size(); ++i) {
            if ((*m_handlers)[i] == handler) {
                auto& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    bool Contains(const Handler& handler) const {
        if (m_handlers) {
            for (const auto& h : *m_handlers) {
                if (h == handler) {
                    return true;
                }
            }
        }
        return false;
    }

    void Clear() { m_handlers.reset(); }

    size_t Count() const { return m_handlers ? m_handlers->size() : 0; }
    bool IsEmpty() const { return Count() == 0; }

    void Invoke(Args... args) const {
        // Holding the list keeps it alive and unchanged: writers copy it while it is shared.
        std::shared_ptr<const std::vector<Handler>> snapshot = m_handlers;
        if (!snapshot) {
            return;
        }
        for (const auto& handler : *snapshot) {
            handler(args...);
        }
    }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

private:
    std::vector<Handler>& Writable() {
        if (!m_handlers) {
            m_handlers = std::make_shared<std::vector<Handler>>();
        } else if (m_handlers.use_count() > 1) {
            m_handlers = std::make_shared<std::vector<Handler>>(*m_handlers);
        }
        return *m_handlers;
    }

    std::shared_ptr<std::vector<Handler>> m_handlers;
};

}  // namespace platform

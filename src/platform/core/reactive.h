#pragma once
// Observable values and streams with RAII subscriptions.
//
//   ReactiveProperty<double> coins{0.0};
//   Subscription s = coins.Subscribe([](const double& v) { ... });   // called now with 0
//   coins.SetValue(5.0);   // called with 5
//   coins.SetValue(5.0);   // not called: the value did not change
//
// A disposed subscription is never called again, not even by a notification that is already
// running. A property or subject may die before its subscriptions: disposing them later is a
// no-op. Subscribers added during a notification hear from the next one on.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// A move-only handle that ends a subscription when disposed or destroyed.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : m_dispose(std::move(dispose)) {}
    ~Subscription() { Dispose(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : m_dispose(std::exchange(other.m_dispose, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            m_dispose = std::exchange(other.m_dispose, nullptr);
        }
        return *this;
    }

    void Dispose() {
        if (auto dispose = std::exchange(m_dispose, nullptr)) {
            dispose();
        }
    }

    // True until disposed (or moved from).
    bool IsActive() const { return static_cast<bool>(m_dispose); }

private:
    std::function<void()> m_dispose;
};

// A bag of subscriptions disposed together (in the order they were added).
class CompositeSubscription {
public:
    CompositeSubscription() = default;
    ~CompositeSubscription() { Dispose(); }
    CompositeSubscription(const CompositeSubscription&) = delete;
    CompositeSubscription& operator=(const CompositeSubscription&) = delete;
    CompositeSubscription(CompositeSubscription&&) noexcept = default;
    CompositeSubscription& operator=(CompositeSubscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            m_items = std::move(other.m_items);
        }
        return *this;
    }

    void Add(Subscription subscription) {
        if (subscription.IsActive()) {
            m_items.push_back(std::move(subscription));
        }
    }
    CompositeSubscription& operator+=(Subscription subscription) {
        Add(std::move(subscription));
        return *this;
    }

    void Dispose() {
        // Taken out first so that a disposer that adds to this bag does not disturb the loop.
        auto items = std::move(m_items);
        m_items.clear();
        for (auto& item : items) {
            item.Dispose();
        }
    }

    size_t Count() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }

private:
    std::vector<Subscription> m_items;
};

// Subscriptions filed under keys and released a key at a time. Keys only need ==; they keep
// the order of their first use.
template <typename Key>
class KeyedSubscriptions {
public:
    KeyedSubscriptions() = default;
    ~KeyedSubscriptions() { FreeAll(); }
    KeyedSubscriptions(const KeyedSubscriptions&) = delete;
    KeyedSubscriptions& operator=(const KeyedSubscriptions&) = delete;

    void Add(const Key& key, Subscription subscription) {
        if (!subscription.IsActive()) {
            return;
        }
        for (auto& entry : m_entries) {
            if (entry.first == key) {
                entry.second.push_back(std::move(subscription));
                return;
            }
        }
        m_entries.emplace_back(key, std::vector<Subscription>{});
        m_entries.back().second.push_back(std::move(subscription));
    }

    // Disposes every subscription of the key; the key stays known with an empty list.
    void Free(const Key& key) {
        for (auto& entry : m_entries) {
            if (entry.first == key) {
                auto items = std::move(entry.second);
                entry.second.clear();
                for (auto& item : items) {
                    item.Dispose();
                }
                return;
            }
        }
    }

    // Disposes everything and forgets all keys.
    void FreeAll() {
        auto entries = std::move(m_entries);
        m_entries.clear();
        for (auto& entry : entries) {
            for (auto& item : entry.second) {
                item.Dispose();
            }
        }
    }

    size_t Count(const Key& key) const {
        for (const auto& entry : m_entries) {
            if (entry.first == key) {
                return entry.second.size();
            }
        }
        return 0;
    }

    bool IsEmpty() const {
        return std::all_of(m_entries.begin(), m_entries.end(), [](const auto& e) { return e.second.empty(); });
    }

private:
    std::vector<std::pair<Key, std::vector<Subscription>>> m_entries;
};

namespace detail {

// The observers of one source. Shared with the subscriptions through a weak pointer, so a
// subscription outliving its source finds nothing to remove.
template <typename T>
class ObserverList {
public:
    using Callback = std::function<void(const T&)>;

    Subscription Add(std::shared_ptr<ObserverList>& self, Callback callback) {
        auto entry = std::make_shared<Entry>(Entry{std::move(callback), true});
        Writable().push_back(entry);
        std::weak_ptr<ObserverList> weakList = self;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weakList, weakEntry]() {
            auto e = weakEntry.lock();
            if (!e) {
                return;
            }
            e->active = false;
            if (auto list = weakList.lock()) {
                list->RemoveEntry(e.get());
            }
        });
    }

    void Notify(const T& value) const {
        auto snapshot = m_entries;
        if (!snapshot) {
            return;
        }
        for (const auto& entry : *snapshot) {
            if (entry->active) {
                entry->callback(value);
            }
        }
    }

    size_t Count() const { return m_entries ? m_entries->size() : 0; }

private:
    struct Entry {
        Callback callback;
        bool active;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    List& Writable() {
        if (!m_entries) {
            m_entries = std::make_shared<List>();
        } else if (m_entries.use_count() > 1) {
            m_entries = std::make_shared<List>(*m_entries);
        }
        return *m_entries;
    }

    void RemoveEntry(const Entry* entry) {
        if (!m_entries) {
            return;
        }
        auto it = std::find_if(m_entries->begin(), m_entries->end(), [entry](const auto& e) { return e.get() == entry; });
        if (it != m_entries->end()) {
            auto index = it - m_entries->begin();
            auto& list = Writable();
            list.erase(list.begin() + index);
        }
    }

    std::shared_ptr<List> m_entries;
};

}  // namespace detail

// A plain stream of values: subscribers hear each OnNext, nothing on subscribe.
template <typename T>
class Subject {
public:
    using Callback = std::function<void(const T&)>;

    Subject() : m_observers(std::make_shared<detail::ObserverList<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) const { m_observers->Notify(value); }
    [[nodiscard]] Subscription Subscribe(Callback callback) const {
        return m_observers->Add(m_observers, std::move(callback));
    }
    size_t SubscriberCount() const { return m_observers->Count(); }

private:
    mutable std::shared_ptr<detail::ObserverList<T>> m_observers;
};

// An observable value. Subscribing delivers the current value at once; SetValue notifies only
// when the new value differs (operator==) from the current one. A const reference serves as
// the read-only view: reading and subscribing are const.
//
// Copying or moving constructs a new property with the same value and no subscribers;
// assigning from another property sets this one's value (notifying its own subscribers).
template <typename T>
class ReactiveProperty {
public:
    using Callback = std::function<void(const T&)>;

    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial)
        : m_value(std::move(initial)), m_observers(std::make_shared<detail::ObserverList<T>>()) {}

    ReactiveProperty(const ReactiveProperty& other) : ReactiveProperty(other.m_value) {}
    ReactiveProperty(ReactiveProperty&& other) : ReactiveProperty(other.m_value) {}
    ReactiveProperty& operator=(const ReactiveProperty& other) {
        SetValue(other.m_value);
        return *this;
    }
    ReactiveProperty& operator=(ReactiveProperty&& other) {
        SetValue(other.m_value);
        return *this;
    }

    const T& Value() const { return m_value; }

    void SetValue(T value) {
        if (m_value == value) {
            return;
        }
        SetValueAndForceNotify(std::move(value));
    }

    // Notifies even when the value is unchanged.
    void SetValueAndForceNotify(T value) {
        m_value = std::move(value);
        // A copy, because a subscriber may set the value again or destroy this property.
        T current = m_value;
        auto observers = m_observers;
        observers->Notify(current);
    }

    [[nodiscard]] Subscription Subscribe(Callback callback) const {
        // Added before the first call, so a value set from inside that call reaches it too.
        auto subscription = m_observers->Add(m_observers, callback);
        T current = m_value;
        callback(current);
        return subscription;
    }

    // Only later changes are delivered.
    [[nodiscard]] Subscription SubscribeSkipCurrent(Callback callback) const {
        return m_observers->Add(m_observers, std::move(callback));
    }

    size_t SubscriberCount() const { return m_observers->Count(); }

private:
    T m_value;
    mutable std::shared_ptr<detail::ObserverList<T>> m_observers;
};

}  // namespace platform

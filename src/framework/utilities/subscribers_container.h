#pragma once
// Subscriptions filed under keys and released a key at a time: a panel files the ones of each
// stage under that stage and frees them together. A null key stands for the container itself.
//
//   subscribers.Subscribe(user.CoinsCountReactive(), [this](const double& c) { Show(c); }, &m_stage);
//   subscribers.FreeSubscribers(&m_stage);

#include <functional>
#include <utility>

#include "platform/core/reactive.h"

namespace skrivo {

class SubscribersContainer {
public:
    using Key = const void*;

    // Subscribes `callback` to `observable` (a ReactiveProperty, a Subject, anything whose
    // Subscribe returns a platform::Subscription) and files the handle under `key`.
    template <typename Observable, typename Callback>
    void Subscribe(const Observable& observable, Callback&& callback, Key key = nullptr) {
        m_subscribeMap.Add(key, observable.Subscribe(std::forward<Callback>(callback)));
    }

    // Files a subscription made elsewhere.
    void Add(platform::Subscription subscription, Key key = nullptr) {
        m_subscribeMap.Add(key, std::move(subscription));
    }

    // Disposes every handle of the key (nothing for a key never used).
    void FreeSubscribers(Key key = nullptr) { m_subscribeMap.Free(key); }
    // Disposes everything and forgets every key.
    void FreeAllSubscribers() { m_subscribeMap.FreeAll(); }
    bool IsEmpty() const { return m_subscribeMap.IsEmpty(); }
    size_t Count(Key key = nullptr) const { return m_subscribeMap.Count(key); }

private:
    platform::KeyedSubscriptions<Key> m_subscribeMap;
};

}  // namespace skrivo

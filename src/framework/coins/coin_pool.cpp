/*
 * Lends out a fixed list of objects and uses each one's active flag as the record of whether it is
 * taken, so there is no separate free list to keep in step.
 */
#include "framework/coins/coin_pool.h"

#include <algorithm>

#include "platform/templates/fields.h"

namespace skrivo {

void CoinPool::Describe(platform::FieldList<CoinPool>& fields) {
    fields.Add("m_items", &CoinPool::m_items);
}

void CoinPool::Awake() {
    for (platform::GameObject* item : m_items) {
        if (item != nullptr) item->SetActive(false);
    }
}

platform::GameObject* CoinPool::Get() {
    for (platform::GameObject* item : m_items) {
        if (item != nullptr && !item->IsActiveSelf()) {
            item->SetActive(true);
            return item;
        }
    }
    return nullptr;
}

void CoinPool::Return(platform::GameObject* icon) {
    // Objects outside the list are ignored, and returning an icon twice only sets it inactive
    // again.
    if (icon != nullptr && std::find(m_items.begin(), m_items.end(), icon) != m_items.end()) {
        icon->SetActive(false);
    }
}

size_t CoinPool::FreeCount() const {
    return static_cast<size_t>(std::count_if(m_items.begin(), m_items.end(), [](platform::GameObject* item) {
        return item != nullptr && !item->IsActiveSelf();
    }));
}

}  // namespace skrivo

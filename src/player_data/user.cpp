/*
 * Carries out the player's item, coin and attempt operations on the lists and counters of the
 * current UserModel. Coins are an ordinary owned item, and SetPersistence makes sure there is one
 * and mirrors its value into a reactive property. Granting, unequipping and the equipped check go
 * by item id, while typed lookups go by exact class. Inject should come before the first load so
 * that the record gets its timer scheduler, and a load must come before the coin count is used.
 */
#include "player_data/user.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/scene/scheduler.h"

namespace skrivo {

User::User() = default;
User::~User() = default;

void User::Inject(platform::Container& container) {
    DataModel::Inject(container);
    // Only a raw pointer is kept, so the scheduler must be kept alive elsewhere for as long as
    // this model uses it. Null is allowed and means no refresh timer.
    m_scheduler = container.TryResolve<platform::Scheduler>().get();
    Data().SetTimerScheduler(m_scheduler);
}

void User::SetPersistence(std::shared_ptr<platform::IJsonRecord> record) {
    // Ends the mirror of the outgoing record first, so its coins item can no longer write into the
    // property.
    m_coinsMirror.Dispose();
    DataModelOf<UserModel>::SetPersistence(std::move(record));
    // A new record starts without a scheduler. It must get one before AfterLoad, which would
    // otherwise start no timer for a bonus still running.
    Data().SetTimerScheduler(m_scheduler);
    auto coins = GetOrCreateItem<CoinsCurrency>();
    m_coinsMirror = coins->ReactiveValue().Subscribe(
        [this](const double& value) { m_coinsCountReactive.SetValue(value); });
    Data().AfterLoad();
}

double User::CoinsCount() const {
    auto coins = GetItem<CoinsCurrency>();
    if (!coins) {
        throw std::logic_error("User.CoinsCount was read before the User record was loaded (no coins item)");
    }
    return coins->Value();
}

void User::SetCoinsCount(double value) {
    auto coins = GetItem<CoinsCurrency>();
    if (!coins) {
        throw std::logic_error("User.CoinsCount was set before the User record was loaded (no coins item)");
    }
    // Goes through the item, so the subscription made in SetPersistence updates the reactive
    // count.
    coins->SetValue(value);
}

std::shared_ptr<IItem> User::GetItem(std::string_view itemId) const {
    for (const auto& item : Data().Items()) {
        // Items without an id are skipped, so they cannot be found this way, even with an empty
        // text.
        if (item->Id() && *item->Id() == itemId) {
            return item;
        }
    }
    return nullptr;
}

void User::AddItemErased(std::shared_ptr<IItem> addItem, bool autoEquip, bool autoUnequip) {
    if (!addItem) {
        return;
    }
    auto& items = Data().Items();
    std::shared_ptr<IItem> target;
    for (const auto& item : items) {
        // Two items that both lack an id compare equal here and are merged.
        if (item->Id() == addItem->Id()) {
            target = item;
            break;
        }
    }
    if (target) {
        // Owning 3 and adding 2 leaves the owned item at 5; the added object is not kept, and
        // equipping below uses the owned one.
        target->SetValue(target->Value() + addItem->Value());
    } else {
        items.push_back(addItem);
        target = std::move(addItem);
    }
    if (autoEquip && target->IsEquipable()) {
        EquipItem(target, autoUnequip);
    }
}

void User::DecreaseItemErased(std::type_index type, const std::optional<std::string>& id, double amount) {
    for (const auto& item : Data().Items()) {
        // Class and id must both match, and only the first match changes. Taking 8 from 5 leaves
        // -3.
        if (platform::DynamicType(*item) == type && item->Id() == id) {
            item->SetValue(item->Value() - amount);
            return;
        }
    }
}

bool User::IsEquippedItem(const IItem& item) const {
    const auto& equipped = Data().EquippedItems();
    // Compares ids, not pointers, because after a load the equipped entries are different objects
    // from the owned ones.
    return std::any_of(equipped.begin(), equipped.end(),
                       [&item](const auto& entry) { return entry->Id() == item.Id(); });
}

std::shared_ptr<IItem> User::GetEquippedItem(std::type_index type) const {
    for (const auto& entry : Data().EquippedItems()) {
        if (platform::DynamicType(*entry) == type) {
            return entry;
        }
    }
    return nullptr;
}

void User::UnequipItem(const std::shared_ptr<IItem>& item) {
    if (!item) {
        return;
    }
    // Copied: `item` may be one of the entries about to be removed.
    const std::optional<std::string> id = item->Id();
    std::erase_if(Data().EquippedItems(), [&id](const auto& entry) { return entry->Id() == id; });
}

void User::UnequipItem(std::string_view itemId) {
    std::erase_if(Data().EquippedItems(),
                  [itemId](const auto& entry) { return entry->Id() && *entry->Id() == itemId; });
}

void User::EquipItem(std::string_view itemId, bool unequipSameType) {
    if (itemId.empty() || platform::IsBlank(itemId)) {
        return;
    }
    if (auto item = GetItem(itemId)) {
        EquipItem(item, unequipSameType);
    }
}

void User::EquipItem(const std::shared_ptr<IItem>& item, bool unequipSameType) {
    if (!item) {
        return;
    }
    // Held: unequipping may drop the caller's last reference when it passed an equipped entry.
    std::shared_ptr<IItem> equip = item;
    if (unequipSameType) {
        // Only the first entry of the class is looked up. With A and B of one class equipped,
        // equipping C removes A and leaves B and C.
        if (auto sameType = GetEquippedItem(platform::DynamicType(*equip))) {
            UnequipItem(sameType);
        }
    }
    Data().EquippedItems().push_back(std::move(equip));
}

void User::IncAttemptsCount() {
    UserModel& data = Data();
    // With AttemptsLevel 4 and a count of 2, another start at index 4 gives 3; a start at index 5
    // stores 5 and a count of 1. A new record has index 0 in both places, so its first start also
    // counts 1.
    if (data.AttemptsLevel == data.CurrentLevelIndex.Value()) {
        data.AttemptsCount += 1;
    } else {
        data.AttemptsLevel = data.CurrentLevelIndex.Value();
        data.AttemptsCount = 1;
    }
}

}  // namespace skrivo

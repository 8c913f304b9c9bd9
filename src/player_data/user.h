#pragma once
// The User data model: the player's items, coins and level counters. Bound once by the meta
// core installer and injected wherever coins are shown, earned or spent or an item is granted
// or equipped. None of its operations saves: the caller calls Save() after its change.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/reactive.h"
#include "platform/core/type_name.h"
#include "player_data/data_model.h"
#include "player_data/item.h"
#include "player_data/user_model.h"

namespace skrivo {

class User final : public DataModelOf<UserModel> {
public:
    static constexpr std::string_view kFullClassName = "Modules.Core.Modules.Scripts.Model.User.User";
    std::string_view FullClassName() const override { return kFullClassName; }

    User();
    ~User() override;

    // Also takes the scheduler (when bound) for the bonus refresh timer.
    void Inject(platform::Container& container);

    // Runs after every load: stores the record, makes sure a coins item exists, mirrors it
    // into CoinsCountReactive and refreshes the bonus state.
    void SetPersistence(std::shared_ptr<platform::IJsonRecord> record) override;

    // The amount of the owned coins item. Using it before the first load (when there is no
    // coins item yet) is a programming error and throws std::logic_error.
    double CoinsCount() const;
    void SetCoinsCount(double value);
    const platform::ReactiveProperty<double>& CoinsCountReactive() const { return m_coinsCountReactive; }

    // The first owned item whose class is exactly T, or nullptr.
    template <typename T>
    std::shared_ptr<T> GetItem() const {
        for (const auto& item : Data().Items()) {
            if (item && platform::DynamicType(*item) == typeid(T)) {
                return std::static_pointer_cast<T>(item);
            }
        }
        return nullptr;
    }

    // GetItem<T>, or a new T with value 0 added with AddItem (auto-equip and auto-unequip on).
    template <typename T>
    std::shared_ptr<T> GetOrCreateItem() {
        if (auto item = GetItem<T>()) {
            return item;
        }
        auto created = std::make_shared<T>();
        created->SetValue(0.0);
        AddItem<T>(created);
        return created;
    }

    // The first owned item with this id (ordinal comparison), or nullptr.
    std::shared_ptr<IItem> GetItem(std::string_view itemId) const;

    // Every owned item whose class is exactly T, in list order.
    template <typename T>
    std::vector<std::shared_ptr<T>> GetItems() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& item : Data().Items()) {
            if (item && platform::DynamicType(*item) == typeid(T)) {
                found.push_back(std::static_pointer_cast<T>(item));
            }
        }
        return found;
    }

    // Adds to the value of the owned item with the same id (the classes are not compared),
    // or appends `addItem` itself when there is none; then, with `autoEquip`, equips the
    // owned item when it is equipable, unequipping the same class first when `autoUnequip`.
    template <typename T>
    void AddItem(std::shared_ptr<T> addItem, bool autoEquip = true, bool autoUnequip = true) {
        AddItemErased(std::move(addItem), autoEquip, autoUnequip);
    }

    // Subtracts from the owned item of exactly class T with the same id; no lower bound, and
    // nothing when there is no such item. Callers check the amount before spending.
    template <typename T>
    void DecreaseItem(const T& addItem) {
        DecreaseItemErased(typeid(T), addItem.Id(), addItem.Value());
    }

    // Some equipped entry has the item's id.
    bool IsEquippedItem(const IItem& item) const;
    // The first equipped entry whose class is exactly `type`, or nullptr.
    std::shared_ptr<IItem> GetEquippedItem(std::type_index type) const;
    template <typename T>
    std::shared_ptr<T> GetEquippedItem() const {
        return std::static_pointer_cast<T>(GetEquippedItem(std::type_index(typeid(T))));
    }

    // Nothing for null; otherwise every equipped entry with the item's id is removed.
    void UnequipItem(const std::shared_ptr<IItem>& item);
    void UnequipItem(std::string_view itemId);

    // Nothing for a blank id or one the user does not own; otherwise the item form.
    void EquipItem(std::string_view itemId, bool unequipSameType = false);
    // With `unequipSameType`, first unequips the equipped entry of the item's exact class
    // (by its id). Equipping twice without it lists the item twice.
    void EquipItem(const std::shared_ptr<IItem>& item, bool unequipSameType = true);

    // Counts one more start of the current level, or restarts the count at 1 for a new one.
    void IncAttemptsCount();

private:
    void AddItemErased(std::shared_ptr<IItem> addItem, bool autoEquip, bool autoUnequip);
    void DecreaseItemErased(std::type_index type, const std::optional<std::string>& id, double amount);

    platform::ReactiveProperty<double> m_coinsCountReactive{0.0};
    platform::Subscription m_coinsMirror;
    platform::Scheduler* m_scheduler = nullptr;
};

}  // namespace skrivo

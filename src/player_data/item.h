#pragma once
// The things a player owns: polymorphic items with an id and a value. A currency's value is
// an amount; a skin's or character's value is a count and it can be equipped. Items are saved
// inside the User record with their "$type": the class's full name, a comma, a blank and the
// name of the code module that defines it (kSaveTypeName), never changed once stored.

#include <optional>
#include <string>

#include "platform/core/json_archive.h"
#include "platform/core/reactive.h"

namespace skrivo {

class IItem : public platform::IJsonRecord {
public:
    // Follows Value.
    virtual const platform::ReactiveProperty<double>& ReactiveValue() const = 0;
    // Unset (nullopt) is a valid id: two unset ids are equal.
    virtual const std::optional<std::string>& Id() const = 0;
    virtual void SetId(std::optional<std::string> id) = 0;
    virtual double Value() const = 0;
    virtual void SetValue(double value) = 0;
    virtual bool IsEquipable() const = 0;
};

class Item : public IItem {
public:
    const platform::ReactiveProperty<double>& ReactiveValue() const override { return m_reactiveValue; }
    const std::optional<std::string>& Id() const override { return m_id; }
    void SetId(std::optional<std::string> id) override { m_id = std::move(id); }
    double Value() const override { return _value; }
    // Subscribers of ReactiveValue hear every change.
    void SetValue(double value) override {
        _value = value;
        m_reactiveValue.SetValue(value);
    }
    virtual void SetIsEquipable(bool value) = 0;

protected:
    // The members every item saves, in their saved order: "Id" (left out when unset),
    // "IsEquipable", "ReactiveValue", "Value". Reading ends by setting Value through
    // SetValue, so the reactive value always agrees with the restored amount.
    void DescribeItem(platform::JsonArchive& archive, bool& isEquipable);

private:
    std::optional<std::string> m_id;
    platform::ReactiveProperty<double> m_reactiveValue{0.0};
    double _value = 0.0;
};

class AbstractCurrency : public Item {
public:
    bool IsEquipable() const override { return m_isEquipable; }
    void SetIsEquipable(bool value) override { m_isEquipable = value; }
    void Describe(platform::JsonArchive& archive) override { DescribeItem(archive, m_isEquipable); }

private:
    bool m_isEquipable = false;
};

class CoinsCurrency final : public AbstractCurrency {
public:
    static constexpr const char* kSaveTypeName =
        "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Tarsel.Core.Modules";
    static constexpr const char* kId = "Coins";
    CoinsCurrency() { SetId(std::string(kId)); }
    explicit CoinsCurrency(double value) : CoinsCurrency() { SetValue(value); }
};

// Defined for the save format; no feature grants crystals. Its id stays unset.
class CrystalsCurrency final : public AbstractCurrency {
public:
    static constexpr const char* kSaveTypeName =
        "Modules.Core.Modules.Scripts.Model.Item.Currency.CrystalsCurrency, Tarsel.Core.Modules";
};

}  // namespace skrivo

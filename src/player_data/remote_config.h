#pragma once
// Configuration assets whose marked fields a remote configuration may override. A class
// marks a field by giving its serialised-field description a remote key:
//
//   class CommonGameConfig final : public RemoteConfigOf<CommonGameConfig> {
//   public:
//       static void Describe(platform::FieldList<CommonGameConfig>& fields) {
//           fields.Add("maxKeyParts", &CommonGameConfig::maxKeyParts).Remote("max_key_parts");
//       }
//       int32_t maxKeyParts = 3;
//   };
//
// The field's type chooses how the remote text is read (its marker): whole numbers as a
// 32-bit (or the field's own size) integer, float and double as a number, bool as "true" or
// "false" in any case, anything else as JSON of the field's type. Text that does not parse
// changes nothing and is named in one warning. Remote values live in memory for the run;
// nothing is saved.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/templates/fields.h"

namespace skrivo {

// How one marked field reads its remote text.
class RemoteField {
public:
    RemoteField(std::string name, const platform::FieldInfo& field)
        : m_name(std::move(name)), m_field(&field) {}
    virtual ~RemoteField() = default;

    // The remote key.
    const std::string& Name() const { return m_name; }
    const platform::FieldInfo& Field() const { return *m_field; }
    // Parses `text` into the field of `owner`; false (and the field unchanged) when it does
    // not parse.
    virtual bool TryParse(std::string_view text, void* owner) const;

private:
    std::string m_name;
    const platform::FieldInfo* m_field;
};

class RemoteIntField final : public RemoteField {
public:
    using RemoteField::RemoteField;
};
class RemoteFloatField final : public RemoteField {
public:
    using RemoteField::RemoteField;
};
class RemoteBoolField final : public RemoteField {
public:
    using RemoteField::RemoteField;
};
// JSON text of the field's type (ObjectType); null, empty or blank text fails.
class RemoteJSONField final : public RemoteField {
public:
    using RemoteField::RemoteField;
    const std::string& ObjectType() const { return Field().Type().name; }
    bool TryParse(std::string_view text, void* owner) const override;
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // Applies one remote value to every field marked with `fieldName`.
    void SetJsonToConfig(std::string_view fieldName, std::string_view value);
    // "key - value \n" for every marked field, in field order; the value is compact JSON.
    std::string GetConfigJson() const;

    // The marked fields, in field order.
    std::vector<std::unique_ptr<RemoteField>> RemoteFields() const;

    // The class's serialised fields (those without a remote key included).
    virtual const platform::FieldSet& ConfigFields() const = 0;
    // `this` as the class the fields describe.
    virtual void* ConfigOwner() = 0;
    const void* ConfigOwner() const { return const_cast<RemoteConfig*>(this)->ConfigOwner(); }
};

template <typename T>
class RemoteConfigOf : public RemoteConfig {
public:
    const platform::FieldSet& ConfigFields() const override { return platform::FieldSet::Of<T>(); }
    void* ConfigOwner() override { return static_cast<T*>(this); }
};

struct RemoteConfigExtensions {
    // Marked key -> compact JSON of the field's current value. A key marked twice is a
    // programming error: it is logged and the first field kept.
    static std::map<std::string, std::string> GetRemappedData(const RemoteConfig& config);
    static void SetJson(RemoteConfig& config, std::string_view key, std::string_view text);
};

}  // namespace skrivo

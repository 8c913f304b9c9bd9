#pragma once
// Records describe their members once; the same description reads and writes the save format.
//
//   struct PartProgress {
//       std::vector<int> UnlockParts;
//       void Describe(JsonArchive& a) { a.Member("UnlockParts", UnlockParts); }
//   };
//   std::optional<std::string> text = WriteJson(record, &types);
//   JsonReadResult result = ReadJsonText(*text, freshRecord, &types);
//
// Writing: members appear in the order Describe names them; empty optionals and null pointers
// are left out; reactive values are {"Value": v, "HasValue": true}; enums are their integers;
// DateTime is ISO 8601 text; a pointer member whose object is of a class other than the
// declared one gets a first member "$type" with the name registered in JsonTypeRegistry.
// The root value never carries "$type".
//
// Reading: members are found by name; unknown members are ignored, missing ones (and null
// ones for members that cannot be empty) keep their current values; lists are replaced;
// nested records are filled in place; reactive values are set through SetValue so their
// subscribers hear the restored value; "$type" chooses the class of a pointer member, and a
// polymorphic element without a known "$type" fails the whole read. A failed read may have
// changed part of the target: read into a fresh record and keep it only on success.
//
// Describe is called for writing too (through a const_cast): it must only name members.
// Other types join by specialising JsonCodec<T> (see the built-in ones below).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/core/json.h"
#include "platform/core/reactive.h"
#include "platform/core/type_name.h"

namespace platform {

class JsonArchive;

// Base of classes stored behind pointers to a base class or interface (list items and the
// like): the virtual Describe lets the archive reach the members of the actual class.
class IJsonRecord {
public:
    virtual ~IJsonRecord() = default;
    virtual void Describe(JsonArchive& archive) = 0;
};

// Names of the polymorphic classes, for "$type".
class JsonTypeRegistry {
public:
    template <typename T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<IJsonRecord, T>, "polymorphic records derive from IJsonRecord");
        static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                      "registered records need a default constructor");
        Add(typeid(T), std::move(name), []() -> std::shared_ptr<IJsonRecord> { return std::make_shared<T>(); });
    }

    // nullptr when the class is not registered.
    const std::string* NameOf(std::type_index type) const;
    // nullptr when the name is not registered.
    std::shared_ptr<IJsonRecord> Create(std::string_view name) const;

private:
    using Factory = std::shared_ptr<IJsonRecord> (*)();
    void Add(std::type_index type, std::string name, Factory factory);

    std::unordered_map<std::type_index, std::string> m_names;
    std::map<std::string, Factory, std::less<>> m_factories;
};

template <typename T>
concept JsonDescribable = requires(T& record, JsonArchive& archive) { record.Describe(archive); };

// How one kind of value is written and read. The primary template covers records.
template <typename T, typename Enable = void>
struct JsonCodec {
    static_assert(JsonDescribable<T>, "no JsonCodec for this type: give it a Describe(JsonArchive&) member");
    static bool IsNull(const T&) { return false; }
    static void Write(JsonArchive& archive, const T& value);
    static bool Read(JsonArchive& archive, const Json& json, T& value);
};

// What a read met besides the members it took, for callers that check outside input. Each
// entry is a member's path ("Items[0].Value").
struct JsonMemberReport {
    std::vector<std::string> unknown;    // in the input, but not a member of the record
    std::vector<std::string> writeOnly;  // in the input, but a member that is only written
    std::vector<std::string> missing;    // members the input leaves out (they keep their value)
};

class JsonArchive {
public:
    // Writing into `writer`.
    JsonArchive(JsonWriter& writer, const JsonTypeRegistry* types) : m_writer(&writer), m_types(types) {}
    // Reading from `root`.
    JsonArchive(const Json& root, const JsonTypeRegistry* types) : m_current(&root), m_types(types) {}

    JsonArchive(const JsonArchive&) = delete;
    JsonArchive& operator=(const JsonArchive&) = delete;

    bool IsWriting() const { return m_writer != nullptr; }
    // While reading, collects the members of the input that no Member takes, and those left out.
    void ReportMembers(JsonMemberReport* report) { m_report = report; }
    bool IsReading() const { return m_writer == nullptr; }

    template <typename T>
    void Member(std::string_view name, T& value) {
        if (Failed()) {
            return;
        }
        if (IsWriting()) {
            WriteMember(name, value);
            return;
        }
        if (m_taken != nullptr) m_taken->push_back(name);
        const Json* node = FindMember(*m_current, name);
        if (node == nullptr && m_report != nullptr) m_report->missing.push_back(MemberPath(name));
        if (node == nullptr || (node->is_null() && !Nullable<T>())) {
            return;
        }
        PathPush(name);
        if (JsonCodec<T>::Read(*this, *node, value)) {
            PathPop();
        }
    }

    // Written, never read back (read-only values).
    template <typename T>
    void WriteOnly(std::string_view name, const T& value) {
        if (IsWriting() && !Failed()) {
            WriteMember(name, value);
        } else if (m_writeOnly != nullptr) {
            m_writeOnly->push_back(name);
        }
    }

    // Rejects what is being read (or written) with a reason; the path is added in front.
    void Fail(std::string_view reason);
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }

    // For codecs.
    JsonWriter& Writer() { return *m_writer; }
    const JsonTypeRegistry* Types() const { return m_types; }
    void PathPush(std::string_view member);
    void PathPushIndex(size_t index);
    void PathPop();

    // Reads `record`'s members from `json`, which must be an object.
    template <typename T>
    bool ReadRecord(const Json& json, T& record) {
        if (!json.is_object()) {
            Fail("expected an object");
            return false;
        }
        const Json* saved = m_current;
        std::vector<std::string_view> taken;
        std::vector<std::string_view> writeOnly;
        std::vector<std::string_view>* savedTaken = m_taken;
        std::vector<std::string_view>* savedWriteOnly = m_writeOnly;
        m_current = &json;
        if (m_report != nullptr) {
            m_taken = &taken;
            m_writeOnly = &writeOnly;
        }
        record.Describe(*this);
        m_current = saved;
        m_taken = savedTaken;
        m_writeOnly = savedWriteOnly;
        if (m_report != nullptr && !Failed()) ReportUntaken(json, taken, writeOnly);
        return !Failed();
    }

    // Writes `record` as an object, with "$type" first when `typeName` is given.
    template <typename T>
    void WriteRecord(const T& record, const std::string* typeName = nullptr) {
        m_writer->BeginObject();
        if (typeName != nullptr) {
            m_writer->Key("$type");
            m_writer->String(*typeName);
        }
        const_cast<T&>(record).Describe(*this);
        m_writer->EndObject();
    }

private:
    template <typename T>
    static constexpr bool Nullable();

    template <typename T>
    void WriteMember(std::string_view name, const T& value) {
        if (JsonCodec<T>::IsNull(value)) {
            return;
        }
        m_writer->Key(name);
        JsonCodec<T>::Write(*this, value);
    }

    std::string MemberPath(std::string_view name) const;
    void ReportUntaken(const Json& json, const std::vector<std::string_view>& taken,
                       const std::vector<std::string_view>& writeOnly);

    JsonWriter* m_writer = nullptr;
    JsonMemberReport* m_report = nullptr;
    std::vector<std::string_view>* m_taken = nullptr;      // member names of the record being read
    std::vector<std::string_view>* m_writeOnly = nullptr;  // its write-only member names
    const Json* m_current = nullptr;
    const JsonTypeRegistry* m_types = nullptr;
    std::vector<std::string> m_path;
    std::string m_error;
};

template <typename T, typename Enable>
void JsonCodec<T, Enable>::Write(JsonArchive& archive, const T& value) {
    archive.WriteRecord(value);
}

template <typename T, typename Enable>
bool JsonCodec<T, Enable>::Read(JsonArchive& archive, const Json& json, T& value) {
    return archive.ReadRecord(json, value);
}

// ---- built-in codecs ----

namespace detail {
// Shared reading step of the plain values: ReadJsonValue, with failures reported to the archive.
template <typename T>
bool ReadPlain(JsonArchive& archive, const Json& json, T& value) {
    std::string error;
    T read{};
    if (!ReadJsonValue(json, read, &error)) {
        archive.Fail(error);
        return false;
    }
    value = std::move(read);
    return true;
}
}  // namespace detail

template <>
struct JsonCodec<bool> {
    static bool IsNull(bool) { return false; }
    static void Write(JsonArchive& archive, bool value) { archive.Writer().Bool(value); }
    static bool Read(JsonArchive& archive, const Json& json, bool& value) { return detail::ReadPlain(archive, json, value); }
};

template <typename T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool IsNull(T) { return false; }
    static void Write(JsonArchive& archive, T value) {
        if constexpr (std::is_signed_v<T>) {
            archive.Writer().Int(static_cast<int64_t>(value));
        } else {
            archive.Writer().UInt(static_cast<uint64_t>(value));
        }
    }
    static bool Read(JsonArchive& archive, const Json& json, T& value) { return detail::ReadPlain(archive, json, value); }
};

template <typename T>
struct JsonCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Raw = std::underlying_type_t<T>;
    static bool IsNull(T) { return false; }
    static void Write(JsonArchive& archive, T value) { JsonCodec<Raw>::Write(archive, static_cast<Raw>(value)); }
    static bool Read(JsonArchive& archive, const Json& json, T& value) {
        Raw raw{};
        if (!JsonCodec<Raw>::Read(archive, json, raw)) {
            return false;
        }
        value = static_cast<T>(raw);
        return true;
    }
};

template <>
struct JsonCodec<double> {
    static bool IsNull(double) { return false; }
    static void Write(JsonArchive& archive, double value) { archive.Writer().Double(value); }
    static bool Read(JsonArchive& archive, const Json& json, double& value) {
        return detail::ReadPlain(archive, json, value);
    }
};

template <>
struct JsonCodec<float> {
    static bool IsNull(float) { return false; }
    static void Write(JsonArchive& archive, float value) { archive.Writer().Float(value); }
    static bool Read(JsonArchive& archive, const Json& json, float& value) { return detail::ReadPlain(archive, json, value); }
};

template <>
struct JsonCodec<std::string> {
    static bool IsNull(const std::string&) { return false; }
    static void Write(JsonArchive& archive, const std::string& value) { archive.Writer().String(value); }
    static bool Read(JsonArchive& archive, const Json& json, std::string& value) {
        return detail::ReadPlain(archive, json, value);
    }
};

template <>
struct JsonCodec<DateTime> {
    static bool IsNull(const DateTime&) { return false; }
    static void Write(JsonArchive& archive, const DateTime& value) { archive.Writer().String(value.ToIso8601()); }
    static bool Read(JsonArchive& archive, const Json& json, DateTime& value);
};

template <>
struct JsonCodec<Json> {
    static bool IsNull(const Json&) { return false; }
    static void Write(JsonArchive& archive, const Json& value) { archive.Writer().Value(value); }
    static bool Read(JsonArchive&, const Json& json, Json& value) {
        value = json;
        return true;
    }
};

template <typename T>
struct JsonCodec<std::optional<T>> {
    static bool IsNull(const std::optional<T>& value) { return !value.has_value(); }
    static void Write(JsonArchive& archive, const std::optional<T>& value) {
        if (value) {
            JsonCodec<T>::Write(archive, *value);
        } else {
            archive.Writer().Null();
        }
    }
    static bool Read(JsonArchive& archive, const Json& json, std::optional<T>& value) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        T read = value ? *value : T{};
        if (!JsonCodec<T>::Read(archive, json, read)) {
            return false;
        }
        value = std::move(read);
        return true;
    }
};

template <typename T>
struct JsonCodec<ReactiveProperty<T>> {
    static bool IsNull(const ReactiveProperty<T>&) { return false; }
    static void Write(JsonArchive& archive, const ReactiveProperty<T>& value) {
        auto& writer = archive.Writer();
        writer.BeginObject();
        writer.Key("Value");
        JsonCodec<T>::Write(archive, value.Value());
        writer.Key("HasValue");
        writer.Bool(true);
        writer.EndObject();
    }
    static bool Read(JsonArchive& archive, const Json& json, ReactiveProperty<T>& value) {
        // A bare value is accepted too: it is unambiguous and costs nothing to honour.
        const Json* node = json.is_object() ? FindMember(json, "Value") : &json;
        if (node == nullptr || node->is_null()) {
            return true;
        }
        T read = value.Value();
        if (json.is_object()) {
            archive.PathPush("Value");
        }
        if (!JsonCodec<T>::Read(archive, *node, read)) {
            return false;
        }
        if (json.is_object()) {
            archive.PathPop();
        }
        value.SetValue(std::move(read));
        return true;
    }
};

template <typename T>
struct JsonCodec<std::vector<T>> {
    static bool IsNull(const std::vector<T>&) { return false; }
    static void Write(JsonArchive& archive, const std::vector<T>& list) {
        auto& writer = archive.Writer();
        writer.BeginArray();
        for (const auto& item : list) {
            if (archive.Failed()) {
                break;
            }
            if (JsonCodec<T>::IsNull(item)) {
                writer.Null();
            } else {
                JsonCodec<T>::Write(archive, item);
            }
        }
        writer.EndArray();
    }
    static bool Read(JsonArchive& archive, const Json& json, std::vector<T>& list) {
        if (!json.is_array()) {
            archive.Fail("expected a list");
            return false;
        }
        std::vector<T> read;
        read.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            T item{};
            archive.PathPushIndex(i);
            if (!JsonCodec<T>::Read(archive, json[i], item)) {
                return false;
            }
            archive.PathPop();
            read.push_back(std::move(item));
        }
        list = std::move(read);
        return true;
    }
};

// Objects with string keys, in key order.
template <typename T>
struct JsonCodec<std::map<std::string, T>> {
    static bool IsNull(const std::map<std::string, T>&) { return false; }
    static void Write(JsonArchive& archive, const std::map<std::string, T>& map) {
        auto& writer = archive.Writer();
        writer.BeginObject();
        for (const auto& [key, item] : map) {
            if (archive.Failed()) {
                break;
            }
            writer.Key(key);
            if (JsonCodec<T>::IsNull(item)) {
                writer.Null();
            } else {
                JsonCodec<T>::Write(archive, item);
            }
        }
        writer.EndObject();
    }
    static bool Read(JsonArchive& archive, const Json& json, std::map<std::string, T>& map) {
        if (!json.is_object()) {
            archive.Fail("expected an object");
            return false;
        }
        std::map<std::string, T> read;
        for (const auto& [key, node] : json.items()) {
            T item{};
            archive.PathPush(key);
            if (!JsonCodec<T>::Read(archive, node, item)) {
                return false;
            }
            archive.PathPop();
            read.emplace(key, std::move(item));
        }
        map = std::move(read);
        return true;
    }
};

// Nullable objects. For a polymorphic T the object's own class is written (with "$type" when
// it is not T itself) and chosen on reading by "$type".
template <typename T>
struct JsonCodec<std::shared_ptr<T>> {
    static bool IsNull(const std::shared_ptr<T>& value) { return value == nullptr; }

    static void Write(JsonArchive& archive, const std::shared_ptr<T>& value) {
        if (!value) {
            archive.Writer().Null();
            return;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            const std::type_index actual(typeid(*value));
            const std::string* typeName = nullptr;
            if (actual != std::type_index(typeid(T))) {
                typeName = archive.Types() ? archive.Types()->NameOf(actual) : nullptr;
                if (typeName == nullptr) {
                    archive.Fail("class '" + TypeName(actual) + "' has no registered \"$type\" name");
                    return;
                }
            }
            if constexpr (JsonDescribable<T>) {
                archive.WriteRecord(*value, typeName);
            } else {
                auto* record = dynamic_cast<IJsonRecord*>(value.get());
                if (record == nullptr) {
                    archive.Fail("class '" + TypeName(actual) + "' is not an IJsonRecord");
                    return;
                }
                archive.WriteRecord(*record, typeName);
            }
        } else {
            JsonCodec<T>::Write(archive, *value);
        }
    }

    static bool Read(JsonArchive& archive, const Json& json, std::shared_ptr<T>& value) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            if (!json.is_object()) {
                archive.Fail("expected an object");
                return false;
            }
            std::shared_ptr<T> created;
            std::shared_ptr<IJsonRecord> record;
            const Json* type = FindMember(json, "$type");
            if (type != nullptr) {
                if (!type->is_string()) {
                    archive.Fail("\"$type\" is not a string");
                    return false;
                }
                const auto& name = type->template get_ref<const std::string&>();
                record = archive.Types() ? archive.Types()->Create(name) : nullptr;
                if (!record) {
                    archive.Fail("unknown \"$type\" '" + name + "'");
                    return false;
                }
                created = std::dynamic_pointer_cast<T>(record);
                if (!created) {
                    archive.Fail("\"$type\" '" + name + "' is not a " + TypeName<T>());
                    return false;
                }
            } else {
                if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                              (JsonDescribable<T> || std::is_base_of_v<IJsonRecord, T>)) {
                    created = std::make_shared<T>();
                    if constexpr (std::is_base_of_v<IJsonRecord, T>) {
                        record = created;
                    }
                } else {
                    archive.Fail("missing \"$type\" for " + TypeName<T>());
                    return false;
                }
            }
            bool read = false;
            if constexpr (JsonDescribable<T>) {
                read = archive.ReadRecord(json, *created);
            } else {
                read = archive.ReadRecord(json, *record);
            }
            if (!read) {
                return false;
            }
            value = std::move(created);
            return true;
        } else {
            auto created = std::make_shared<T>();
            if (!JsonCodec<T>::Read(archive, json, *created)) {
                return false;
            }
            value = std::move(created);
            return true;
        }
    }
};

template <typename T>
constexpr bool JsonArchive::Nullable() {
    return std::is_same_v<T, Json> || requires { typename T::element_type; } ||
           requires(T& t) { t.has_value(); };
}

// ---- entry points ----

struct JsonReadResult {
    bool ok = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

// The value as save-format text; nullopt (and the reason in `error`) when something in it
// cannot be written, such as an unregistered polymorphic class.
template <typename T>
std::optional<std::string> WriteJson(const T& value, const JsonTypeRegistry* types = nullptr,
                                     std::string* error = nullptr, JsonStyle style = JsonStyle::Indented) {
    JsonWriter writer(style);
    JsonArchive archive(writer, types);
    if constexpr (JsonDescribable<T>) {
        archive.WriteRecord(value);  // the root never carries "$type"
    } else {
        JsonCodec<T>::Write(archive, value);
    }
    if (archive.Failed()) {
        if (error != nullptr) {
            *error = archive.Error();
        }
        return std::nullopt;
    }
    return writer.Take();
}

// Takes a Json tree only (no conversions: use ReadJsonText for text).
template <typename J, typename T>
    requires std::is_same_v<J, Json>
JsonReadResult ReadJson(const J& json, T& value, const JsonTypeRegistry* types = nullptr,
                        JsonMemberReport* report = nullptr) {
    JsonArchive archive(json, types);
    archive.ReportMembers(report);
    JsonCodec<T>::Read(archive, json, value);
    return JsonReadResult{!archive.Failed(), archive.Error()};
}

template <typename T>
JsonReadResult ReadJsonText(std::string_view text, T& value, const JsonTypeRegistry* types = nullptr) {
    std::string error;
    auto json = ParseJson(text, &error);
    if (!json) {
        return JsonReadResult{false, error};
    }
    return ReadJson(*json, value, types);
}

}  // namespace platform

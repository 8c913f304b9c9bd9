#pragma once
// Serialised fields: each class lists the members that data may set, once, in a static
// Describe. Templates fill components from it, the debug console lists and sets fields by
// name through it, and remote configuration sets marked fields from text.
//
//   class Mover : public Component {
//   public:
//       static void Describe(FieldList<Mover>& fields) {
//           fields.Add("m_speed", &Mover::m_speed);
//           fields.Add("m_target", &Mover::m_target);                  // Transform*, by reference
//           fields.Add("m_timeout", &Mover::m_timeout).Remote("mover_timeout");
//       }
//   private:
//       float m_speed = 1;
//       ...
//   };
//
// A derived class lists its base's fields with fields.Inherit<Base>(). Field value types:
// bool, integers, float, double, std::string, enumerations with an EnumEntries(E) name table
// (found by argument-dependent lookup), Vec2, Vec3, Vec4, Quat, Color, AnimationCurve,
// AssetRef, references to objects (GameObject*, Transform*, pointers to components, and
// Ref<> of those), std::vector of any of these, and plain records that have a Describe of
// their own. The JSON forms are documented in docs/templates.md.

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/templates/asset_ref.h"
#include "platform/tween/animation_curve.h"

namespace platform {

class FieldSet;
template <typename T>
class FieldList;

enum class ValueKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Curve,
    Asset,
    Reference,
    List,
    Record
};

enum class ReferenceKind { GameObject, Transform, Component };

// What a field's C++ type is, for code that reads and writes it without knowing the type.
struct ValueType {
    ValueKind kind = ValueKind::Bool;
    std::string name;  // "float", "list<Vec3>", "ColorType", "Transform"

    // Int and Enum values, widened.
    int64_t minInt = 0;
    uint64_t maxInt = 0;
    int64_t (*getInt)(const void* value) = nullptr;
    void (*setInt)(void* value, int64_t number) = nullptr;
    // Float values, widened.
    double (*getFloat)(const void* value) = nullptr;
    void (*setFloat)(void* value, double number) = nullptr;
    // Enum names in declaration order.
    std::vector<std::pair<std::string, int64_t>> enumNames;
    // List: element type and storage.
    const ValueType& (*element)() = nullptr;
    size_t (*listSize)(const void* list) = nullptr;
    void (*listResize)(void* list, size_t size) = nullptr;
    void* (*listAt)(void* list, size_t index) = nullptr;
    const void* (*listAtConst)(const void* list, size_t index) = nullptr;
    // Record: its own fields.
    const FieldSet& (*recordFields)() = nullptr;
    // Reference: point the field at (a component of) an object; false when the object lacks
    // the component. `referenced` reads the object back (nullptr when empty).
    ReferenceKind referenceKind = ReferenceKind::GameObject;
    bool (*assignReference)(void* field, GameObject* object) = nullptr;
    const GameObject* (*referenced)(const void* field) = nullptr;
};

// One serialised member of a class. `owner` pointers are pointers to that class.
class FieldInfo {
public:
    FieldInfo(std::string name, const ValueType& type, std::function<void*(void*)> locate,
              bool (*setFromText)(const FieldInfo&, void*, std::string_view, std::string*))
        : m_name(std::move(name)), m_type(&type), m_locate(std::move(locate)), m_setFromText(setFromText) {}

    const std::string& Name() const { return m_name; }
    const ValueType& Type() const { return *m_type; }
    // Key under which remote configuration may set the field; empty when it may not.
    const std::string& RemoteKey() const { return m_remoteKey; }
    FieldInfo& Remote(std::string key) {
        m_remoteKey = std::move(key);
        return *this;
    }

    void* Locate(void* owner) const { return m_locate(owner); }
    const void* Locate(const void* owner) const { return m_locate(const_cast<void*>(owner)); }

    // Parses `text` for the field: numbers, "true"/"false" (any case), enumeration names,
    // the text itself for strings, JSON for everything else. On failure the field keeps its
    // value and `error` says why. References cannot be set from text.
    bool SetFromText(void* owner, std::string_view text, std::string* error = nullptr) const {
        return m_setFromText(*this, owner, text, error);
    }
    // The value as text: strings as they are, everything else as compact JSON.
    std::string ToText(const void* owner) const;

private:
    template <typename T>
    friend class FieldList;

    std::string m_name;
    const ValueType* m_type;
    std::function<void*(void*)> m_locate;
    bool (*m_setFromText)(const FieldInfo&, void*, std::string_view, std::string*);
    std::string m_remoteKey;
};

// The serialised fields of one class, in the order its Describe lists them.
class FieldSet {
public:
    std::span<const FieldInfo> Fields() const { return m_fields; }
    const FieldInfo* Find(std::string_view name) const;
    bool Empty() const { return m_fields.empty(); }
    size_t Size() const { return m_fields.size(); }

    // Built once from T::Describe; empty for a class without one.
    template <typename T>
    static const FieldSet& Of();

private:
    template <typename T>
    friend class FieldList;
    std::vector<FieldInfo> m_fields;
};

// Parses text into a value of the type; `value` is changed only on success.
bool ParseValueText(const ValueType& type, void* value, std::string_view text, std::string* error);

namespace detail {

// "skrivo::ColorType" -> "ColorType".
std::string ShortTypeName(const std::type_info& type);
// Adds the field unless one of that name exists (a programming error, logged).
FieldInfo& AppendField(std::vector<FieldInfo>& fields, FieldInfo field);

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    {EnumEntries(e)};
};

template <typename T>
concept Described = requires(FieldList<T>& fields) {
    T::Describe(fields);
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <typename T>
concept Referenceable =
    std::is_same_v<T, GameObject> || std::is_same_v<T, Transform> || std::is_base_of_v<Component, T>;

// The object itself, its transform or its first component of type T.
template <typename T>
T* ReferenceTargetOf(GameObject* object) {
    if (object == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &object->GetTransform();
    } else {
        return object->template GetComponent<T>();
    }
}

template <typename T>
const GameObject* ReferencedObject(const T* target) {
    if (target == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return target;
    } else {
        return target->GetGameObject();
    }
}

template <typename T>
std::string ReferenceTypeName() {
    if constexpr (std::is_same_v<T, GameObject>) {
        return "GameObject";
    } else if constexpr (std::is_same_v<T, Transform>) {
        return "Transform";
    } else {
        return ShortTypeName(typeid(T));
    }
}

template <typename M>
ValueType MakeValueType();

}  // namespace detail

// The description of a C++ type usable as a field.
template <typename M>
const ValueType& ValueTypeOf() {
    static const ValueType type = detail::MakeValueType<M>();
    return type;
}

// Collects the fields of T; handed to T::Describe.
template <typename T>
class FieldList {
public:
    // A member of T or of one of its bases.
    template <typename C, typename M>
    requires std::is_base_of_v<C, T> FieldInfo& Add(std::string name, M C::*member) {
        M T::*own = member;
        auto locate = [own](void* owner) -> void* { return &(static_cast<T*>(owner)->*own); };
        return Append(FieldInfo(std::move(name), ValueTypeOf<M>(), std::move(locate), &SetFromTextOf<M>));
    }

    // Every field of a base class, as the base's Describe lists them.
    template <typename Base>
    requires std::is_base_of_v<Base, T>
    void Inherit() {
        for (const FieldInfo& field : FieldSet::Of<Base>().Fields()) {
            auto locate = [field](void* owner) -> void* {
                return field.Locate(static_cast<Base*>(static_cast<T*>(owner)));
            };
            FieldInfo copy(field.Name(), field.Type(), std::move(locate), field.m_setFromText);
            copy.m_remoteKey = field.m_remoteKey;
            Append(std::move(copy));
        }
    }

private:
    friend class FieldSet;
    explicit FieldList(FieldSet& set) : m_set(set) {}

    FieldInfo& Append(FieldInfo field) { return detail::AppendField(m_set.m_fields, std::move(field)); }

    template <typename M>
    static bool SetFromTextOf(const FieldInfo& field, void* owner, std::string_view text,
                              std::string* error) {
        if constexpr (std::is_copy_constructible_v<M>) {
            M& stored = *static_cast<M*>(field.Locate(owner));
            M parsed = stored;
            if (!ParseValueText(field.Type(), &parsed, text, error)) return false;
            stored = std::move(parsed);
            return true;
        } else {
            if (error) *error = "this field cannot be set from text";
            return false;
        }
    }

    FieldSet& m_set;
};

// ---- template definitions ----

template <typename T>
const FieldSet& FieldSet::Of() {
    static const FieldSet set = [] {
        FieldSet built;
        if constexpr (detail::Described<T>) {
            FieldList<T> list(built);
            T::Describe(list);
        }
        return built;
    }();
    return set;
}

namespace detail {

template <typename>
inline constexpr bool kUnsupportedField = false;

// The name of a field type, worked out without building its ValueType (records may contain
// lists of themselves).
template <typename M>
std::string TypeLabel() {
    if constexpr (std::is_same_v<M, bool>) {
        return "bool";
    } else if constexpr (std::is_integral_v<M>) {
        return std::string(std::is_signed_v<M> ? "int" : "uint") + std::to_string(sizeof(M) * 8);
    } else if constexpr (std::is_same_v<M, float>) {
        return "float";
    } else if constexpr (std::is_same_v<M, double>) {
        return "double";
    } else if constexpr (std::is_same_v<M, std::string>) {
        return "string";
    } else if constexpr (IsVector<M>::value) {
        return "list<" + TypeLabel<typename IsVector<M>::Element>() + ">";
    } else if constexpr (std::is_pointer_v<M>) {
        return ReferenceTypeName<std::remove_cv_t<std::remove_pointer_t<M>>>();
    } else if constexpr (IsRef<M>::value) {
        return ReferenceTypeName<std::remove_cv_t<typename IsRef<M>::Target>>();
    } else {
        return ShortTypeName(typeid(M));
    }
}

template <typename M>
ValueType MakeValueType() {
    ValueType type;
    type.name = TypeLabel<M>();
    if constexpr (std::is_same_v<M, bool>) {
        type.kind = ValueKind::Bool;
    } else if constexpr (std::is_integral_v<M>) {
        type.kind = ValueKind::Int;
        type.minInt = static_cast<int64_t>(std::numeric_limits<M>::min());
        type.maxInt = static_cast<uint64_t>(std::numeric_limits<M>::max());
        type.getInt = [](const void* v) { return static_cast<int64_t>(*static_cast<const M*>(v)); };
        type.setInt = [](void* v, int64_t n) { *static_cast<M*>(v) = static_cast<M>(n); };
    } else if constexpr (std::is_floating_point_v<M>) {
        type.kind = ValueKind::Float;
        type.getFloat = [](const void* v) { return static_cast<double>(*static_cast<const M*>(v)); };
        type.setFloat = [](void* v, double n) { *static_cast<M*>(v) = static_cast<M>(n); };
    } else if constexpr (std::is_same_v<M, std::string>) {
        type.kind = ValueKind::String;
    } else if constexpr (NamedEnum<M>) {
        type.kind = ValueKind::Enum;
        for (const auto& [name, value] : EnumEntries(M{})) {
            type.enumNames.emplace_back(std::string(name), static_cast<int64_t>(value));
        }
        type.getInt = [](const void* v) { return static_cast<int64_t>(*static_cast<const M*>(v)); };
        type.setInt = [](void* v, int64_t n) { *static_cast<M*>(v) = static_cast<M>(n); };
    } else if constexpr (std::is_enum_v<M>) {
        static_assert(kUnsupportedField<M>, "give the enumeration an EnumEntries(E) name table");
    } else if constexpr (std::is_same_v<M, Vec2>) {
        type.kind = ValueKind::Vec2;
    } else if constexpr (std::is_same_v<M, Vec3>) {
        type.kind = ValueKind::Vec3;
    } else if constexpr (std::is_same_v<M, Vec4>) {
        type.kind = ValueKind::Vec4;
    } else if constexpr (std::is_same_v<M, Quat>) {
        type.kind = ValueKind::Quat;
    } else if constexpr (std::is_same_v<M, Color>) {
        type.kind = ValueKind::Color;
    } else if constexpr (std::is_same_v<M, AnimationCurve>) {
        type.kind = ValueKind::Curve;
    } else if constexpr (std::is_same_v<M, AssetRef>) {
        type.kind = ValueKind::Asset;
    } else if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        type.kind = ValueKind::List;
        type.element = &ValueTypeOf<E>;
        type.listSize = [](const void* list) { return static_cast<const M*>(list)->size(); };
        type.listResize = [](void* list, size_t size) { static_cast<M*>(list)->resize(size); };
        type.listAt = [](void* list, size_t i) -> void* { return &(*static_cast<M*>(list))[i]; };
        type.listAtConst = [](const void* list, size_t i) -> const void* {
            return &(*static_cast<const M*>(list))[i];
        };
    } else if constexpr (std::is_pointer_v<M> && Referenceable<std::remove_cv_t<std::remove_pointer_t<M>>>) {
        using T = std::remove_cv_t<std::remove_pointer_t<M>>;
        type.kind = ValueKind::Reference;
        type.referenceKind = std::is_same_v<T, GameObject>  ? ReferenceKind::GameObject
                             : std::is_same_v<T, Transform> ? ReferenceKind::Transform
                                                            : ReferenceKind::Component;
        type.assignReference = [](void* field, GameObject* object) {
            T* target = ReferenceTargetOf<T>(object);
            if (object != nullptr && target == nullptr) return false;
            *static_cast<M*>(field) = target;
            return true;
        };
        type.referenced = [](const void* field) {
            return ReferencedObject<T>(*static_cast<const M*>(field));
        };
    } else if constexpr (IsRef<M>::value) {
        using T = std::remove_cv_t<typename IsRef<M>::Target>;
        static_assert(Referenceable<T>, "Ref<> fields must name GameObject, Transform or a component");
        type.kind = ValueKind::Reference;
        type.referenceKind = std::is_same_v<T, GameObject>  ? ReferenceKind::GameObject
                             : std::is_same_v<T, Transform> ? ReferenceKind::Transform
                                                            : ReferenceKind::Component;
        type.assignReference = [](void* field, GameObject* object) {
            T* target = ReferenceTargetOf<T>(object);
            if (object != nullptr && target == nullptr) return false;
            *static_cast<M*>(field) = M(target);
            return true;
        };
        type.referenced = [](const void* field) {
            return ReferencedObject<T>(static_cast<const M*>(field)->Get());
        };
    } else if constexpr (Described<M>) {
        type.kind = ValueKind::Record;
        type.recordFields = &FieldSet::Of<M>;
    } else {
        static_assert(kUnsupportedField<M>, "this type cannot be a serialised field");
    }
    return type;
}

}  // namespace detail

}  // namespace platform

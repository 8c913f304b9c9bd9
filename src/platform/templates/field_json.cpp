/*
 * Converts field values to and from JSON, driven by a ValueType that tells the kind and supplies
 * the accessors. ReadValue and ReadFields call each other down through lists and records,
 * extending the path on the way so that an error names its exact place. A failed element or member
 * does not stop its siblings from being read. Object references are not resolved here but queued,
 * with pointers to the field and to the JSON node, for the caller to finish. WriteValue and
 * WriteFields recurse in the same way and report no errors.
 */
#include "platform/templates/field_json.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "platform/core/format.h"
#include "platform/tween/animation_curve_json.h"

namespace platform {
namespace {

const char* JsonKindName(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        // Binary and discarded values end up here.
        default:
            return "an unreadable value";
    }
}

// Builds the reason for a wrong JSON kind: a number where a text belongs gives "expected a string,
// got a number".
std::string Expected(std::string_view what, const Json& got) {
    return Format("expected {0}, got {1}", what, JsonKindName(got));
}


// The double that prints like the float does (0.1f as 0.1, not 0.10000000149).
double Tidy(float value) {
    return std::strtod(FormatJsonNumber(value).c_str(), nullptr);
}

std::string EnumNameList(const ValueType& type) {
    std::string names;
    for (const auto& [name, value] : type.enumNames) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

}  // namespace

// Elements are written as they pass, so a failure can leave `out` half filled: [1, 2, "a"] with a
// count of 3 stores 1 and 2 and then returns false. Callers that must keep the old value read into
// a local array first.
bool ReadFloats(const Json& json, float* out, size_t count) {
    if (!json.is_array() || json.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!json[i].is_number()) return false;
        const double v = json[i].get<double>();
        // The range is checked before the cast, because converting a double beyond the float range
        // is undefined: 1e39 is refused here. The isfinite test is needed for NaN, which compares
        // false with FLT_MAX.
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

std::string JoinJsonPath(const std::string& path, std::string_view segment) {
    std::string joined = path;
    joined += '/';
    // The escapes of JSON pointers, made in one pass so that the "~" of an inserted "~1" is not
    // escaped again: "/x" and "a/b" give "/x/a~1b".
    for (char c : segment) {
        if (c == '~') {
            joined += "~0";
        } else if (c == '/') {
            joined += "~1";
        } else {
            joined += c;
        }
    }
    return joined;
}

std::string JoinJsonPath(const std::string& path, size_t index) {
    return path + "/" + std::to_string(index);
}

// Dispatches on the kind; `value` must point to an object of exactly the type that `type`
// describes, since the casts are unchecked. Most single values are left as they were on failure,
// but vectors, lists and records may be partly written.
bool FieldReader::ReadValue(const ValueType& type, void* value, const Json& json, const std::string& path) {
    switch (type.kind) {
        case ValueKind::Bool:
            if (!json.is_boolean()) return Fail(path, Expected("true or false", json));
            *static_cast<bool*>(value) = json.get<bool>();
            return true;

        case ValueKind::Int: {
            if (!json.is_number()) return Fail(path, Expected("a whole number", json));
            std::string error;
            // The signed path serves the types whose minimum is negative or whose maximum fits
            // int64_t, so an unsigned 32-bit range goes this way too. What remains is a type that
            // starts at zero or above and reaches past INT64_MAX.
            if (type.minInt < 0 || type.maxInt <= static_cast<uint64_t>(INT64_MAX)) {
                int64_t number = 0;
                // Capped before the cast, so that a larger unsigned maximum cannot turn negative.
                const int64_t max = static_cast<int64_t>(std::min<uint64_t>(type.maxInt, INT64_MAX));
                if (!ReadJsonSigned(json, type.minInt, max, number, &error)) {
                    return Fail(path, Format("expected a whole number from {0} to {1}", type.minInt, max));
                }
                type.setInt(value, number);
            } else {
                uint64_t number = 0;
                if (!ReadJsonUnsigned(json, type.maxInt, number, &error)) {
                    return Fail(path, Format("expected a whole number from 0 to {0}", type.maxInt));
                }
                // setInt takes an int64_t, so the upper half of the range travels as negative
                // numbers with the same bits: 18446744073709551615 is passed as -1. WriteValue
                // undoes this with the opposite cast.
                type.setInt(value, static_cast<int64_t>(number));
            }
            return true;
        }

        case ValueKind::Float: {
            if (!json.is_number()) return Fail(path, Expected("a number", json));
            const double number = json.get<double>();
            // The float limit applies only to the type named "float"; a double field may hold
            // 1e39.
            if (!std::isfinite(number) || (type.name == "float" && std::fabs(number) > FLT_MAX)) {
                return Fail(path, "the number is out of range");
            }
            type.setFloat(value, number);
            return true;
        }

        case ValueKind::String:
            if (!json.is_string()) return Fail(path, Expected("a string", json));
            *static_cast<std::string*>(value) = json.get<std::string>();
            return true;

        case ValueKind::Enum: {
            if (!json.is_string()) return Fail(path, Expected(Format("a {0} name", type.name), json));
            const std::string& name = json.get_ref<const std::string&>();
            // Names must match exactly, case included. The error lists the accepted names, so a
            // misspelling can be corrected from the message alone.
            for (const auto& [entry, number] : type.enumNames) {
                if (entry == name) {
                    type.setInt(value, number);
                    return true;
                }
            }
            return Fail(path,
                        Format("\"{0}\" is not a {1} (one of: {2})", name, type.name, EnumNameList(type)));
        }

        case ValueKind::Vec2:
            // The components are filled through the address of x, which relies on x, y, z and w
            // lying next to each other as floats.
            if (!ReadFloats(json, &static_cast<Vec2*>(value)->x, 2)) return Fail(path, "expected [x, y]");
            return true;
        case ValueKind::Vec3:
            if (!ReadFloats(json, &static_cast<Vec3*>(value)->x, 3)) return Fail(path, "expected [x, y, z]");
            return true;
        case ValueKind::Vec4:
            if (!ReadFloats(json, &static_cast<Vec4*>(value)->x, 4))
                return Fail(path, "expected [x, y, z, w]");
            return true;

        case ValueKind::Quat: {
            // The length of the array chooses the form: three numbers are Euler angles, four are a
            // quaternion. Reading goes through this local array, so a bad element leaves the field
            // as it was.
            float numbers[4] = {0, 0, 0, 1};
            if (json.is_array() && json.size() == 3 && ReadFloats(json, numbers, 3)) {
                *static_cast<Quat*>(value) = Quat::Euler(numbers[0], numbers[1], numbers[2]);
                return true;
            }
            if (json.is_array() && json.size() == 4 && ReadFloats(json, numbers, 4)) {
                const Quat q{numbers[0], numbers[1], numbers[2], numbers[3]};
                // The dot product is the squared length, so anything shorter than 0.0001 is
                // refused; normalising it would divide by a length near zero. Longer ones need not
                // be unit length: [0, 0, 0, 2] is stored as [0, 0, 0, 1].
                if (Quat::Dot(q, q) < 1e-8f) return Fail(path, "a rotation quaternion cannot be zero");
                *static_cast<Quat*>(value) = q.Normalized();
                return true;
            }
            return Fail(path, "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
        }

        case ValueKind::Color: {
            Color& colour = *static_cast<Color*>(value);
            if (json.is_string()) {
                // Parsed into a local, so that a malformed text does not touch the field.
                Color parsed;
                const std::string& text = json.get_ref<const std::string&>();
                if (!text.starts_with('#') || !Color::FromHex(text.c_str(), parsed)) {
                    return Fail(path, Format("\"{0}\" is not a colour (\"#RRGGBB\" or \"#RRGGBBAA\")", text));
                }
                colour = parsed;
                return true;
            }
            // The last 1 is the alpha of a colour given by three numbers: [1, 0, 0] becomes opaque
            // red. The numbers are not clamped or checked against 0 to 1.
            float numbers[4] = {0, 0, 0, 1};
            if (json.is_array() && (json.size() == 3 || json.size() == 4) &&
                ReadFloats(json, numbers, json.size())) {
                colour = Color(numbers[0], numbers[1], numbers[2], numbers[3]);
                return true;
            }
            return Fail(path, "expected a colour: \"#RRGGBBAA\" or [r, g, b] / [r, g, b, a] from 0 to 1");
        }

        case ValueKind::Curve: {
            std::string error;
            if (!ReadAnimationCurve(json, *static_cast<AnimationCurve*>(value), &error))
                return Fail(path, error);
            return true;
        }

        case ValueKind::Asset: {
            AssetRef& asset = *static_cast<AssetRef*>(value);
            // Both null and an empty string mean "no asset" and leave the key empty.
            if (json.is_null()) {
                asset.key.clear();
                return true;
            }
            if (!json.is_string()) return Fail(path, Expected("an asset key", json));
            const std::string& key = json.get_ref<const std::string&>();
            if (!key.empty() && !AssetRef::IsValidKey(key)) {
                return Fail(path, Format("\"{0}\" is not an asset key (32 hexadecimal digits)", key));
            }
            // Stored in lower case, so that equal keys written in different cases compare equal in
            // AssetRef.
            asset.key = AssetRef::Normalised(key);
            return true;
        }

        case ValueKind::Reference:
            // Clearing a reference needs no knowledge of other objects, so null is applied at
            // once, even when collectReferences is off.
            if (json.is_null()) {
                type.assignReference(value, nullptr);
                return true;
            }
            if (!collectReferences) return Fail(path, "object references can only be set inside a template");
            if (!json.is_object()) {
                return Fail(
                    path, Expected("a reference {\"ref\": id} or {\"path\": \"Child/Name\"} or null", json));
            }
            // The entry points at the field and at the JSON node instead of copying them. The
            // document and the owner must therefore outlive it, and a list that holds the field
            // must not be resized before the reference is resolved.
            m_references.push_back({value, &type, &json, path});
            return true;

        case ValueKind::List: {
            if (!json.is_array()) return Fail(path, Expected("an array", json));
            const ValueType& element = type.element();
            // A list is replaced, never merged: elements start from their defaults, so members
            // the text leaves out do not keep what an earlier element held.
            type.listResize(value, 0);
            // The full size is set before the first element is read, so no later growth moves the
            // elements that queued references point to.
            type.listResize(value, json.size());
            bool ok = true;
            for (size_t i = 0; i < json.size(); ++i) {
                // The call stands before `&& ok` on purpose: the other way round, the first bad
                // element would stop the rest from being read and reported.
                ok = ReadValue(element, type.listAt(value, i), json[i], JoinJsonPath(path, i)) && ok;
            }
            return ok;
        }

        case ValueKind::Record:
            if (!json.is_object()) return Fail(path, Expected(Format("a {0} object", type.name), json));
            // A record is filled in place, without a reset: fields that the object leaves out keep
            // the value they had.
            return ReadFields(type.recordFields(), value, json, path);
    }
    return Fail(path, "unsupported field type");
}

// Walks the members of the JSON object, not the fields, so a missing field is no error and stays
// untouched. The result is false if at least one member failed, while the good ones have been
// stored.
bool FieldReader::ReadFields(const FieldSet& fields, void* owner, const Json& object, const std::string& path,
                             std::span<const std::string_view> skip) {
    if (!object.is_object()) return Fail(path, Expected("an object", object));
    bool ok = true;
    for (const auto& member : object.items()) {
        const std::string& name = member.key();
        // "$comment" and the like are notes for people (or type tags of other tools), not fields.
        bool skipped = name.starts_with('$');
        // Skipped names are passed over before the field lookup, so they are neither read nor
        // reported as unknown.
        for (std::string_view s : skip) skipped = skipped || s == name;
        if (skipped) continue;
        const std::string memberPath = JoinJsonPath(path, name);
        const FieldInfo* field = fields.Find(name);
        if (!field) {
            // An ignored unknown member leaves `ok` alone, so it does not make the whole read
            // fail.
            if (!ignoreUnknownMembers) ok = Fail(memberPath, "no such field");
            continue;
        }
        ok = ReadValue(field->Type(), field->Locate(owner), member.value(), memberPath) && ok;
    }
    return ok;
}

Json WriteValue(const ValueType& type, const void* value) {
    switch (type.kind) {
        case ValueKind::Bool:
            return *static_cast<const bool*>(value);
        case ValueKind::Int:
            // The same test as in ReadValue, from the other side: a value past INT64_MAX comes out
            // of getInt as negative, and the cast restores it, -1 becoming 18446744073709551615.
            if (type.minInt >= 0 && type.maxInt > static_cast<uint64_t>(INT64_MAX)) {
                return static_cast<uint64_t>(type.getInt(value));
            }
            return type.getInt(value);
        case ValueKind::Float: {
            const double number = type.getFloat(value);
            // A double is written as it is; passing it through Tidy would cut it to float
            // precision.
            return type.name == "float" ? Tidy(static_cast<float>(number)) : number;
        }
        case ValueKind::String:
            return *static_cast<const std::string*>(value);
        case ValueKind::Enum: {
            const int64_t number = type.getInt(value);
            // If two names share a number, the first one listed is written. A number without a
            // name is written as the number itself.
            for (const auto& [name, entry] : type.enumNames) {
                if (entry == number) return name;
            }
            return number;
        }
        case ValueKind::Vec2: {
            const Vec2& v = *static_cast<const Vec2*>(value);
            return Json::array({Tidy(v.x), Tidy(v.y)});
        }
        case ValueKind::Vec3: {
            const Vec3& v = *static_cast<const Vec3*>(value);
            return Json::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)});
        }
        case ValueKind::Vec4: {
            const Vec4& v = *static_cast<const Vec4*>(value);
            return Json::array({Tidy(v.x), Tidy(v.y), Tidy(v.z), Tidy(v.w)});
        }
        case ValueKind::Quat: {
            const Quat& q = *static_cast<const Quat*>(value);
            // Always four numbers, so ReadValue takes them as a quaternion and not as Euler
            // angles.
            return Json::array({Tidy(q.x), Tidy(q.y), Tidy(q.z), Tidy(q.w)});
        }
        case ValueKind::Color: {
            const Color& c = *static_cast<const Color*>(value);
            // Written as numbers and not as "#RRGGBBAA", whose two digits per channel allow just
            // 256 steps.
            return Json::array({Tidy(c.r), Tidy(c.g), Tidy(c.b), Tidy(c.a)});
        }
        case ValueKind::Curve:
            return WriteAnimationCurve(*static_cast<const AnimationCurve*>(value));
        case ValueKind::Asset:
            return static_cast<const AssetRef*>(value)->key;
        case ValueKind::Reference: {
            const GameObject* object = type.referenced(value);
            // An unset reference becomes null, and a set one becomes the bare name of its object.
            // That name is not one of the forms ReadValue accepts for a reference.
            if (!object) return nullptr;
            return object->GetName();
        }
        case ValueKind::List: {
            Json list = Json::array();
            const ValueType& element = type.element();
            const size_t size = type.listSize(value);
            for (size_t i = 0; i < size; ++i) list.push_back(WriteValue(element, type.listAtConst(value, i)));
            return list;
        }
        case ValueKind::Record:
            return WriteFields(type.recordFields(), value);
    }
    return nullptr;
}

Json WriteFields(const FieldSet& fields, const void* owner) {
    Json object = Json::object();
    // Goes through the fields, so each one appears in the result, whether or not it differs from
    // its default.
    for (const FieldInfo& field : fields.Fields())
        object[field.Name()] = WriteValue(field.Type(), field.Locate(owner));
    return object;
}

}  // namespace platform

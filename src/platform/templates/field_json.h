#pragma once
// Reading and writing serialised fields as JSON (the forms of docs/templates.md). Every
// problem is collected with the JSON path where it was found; reading goes on after an error
// so that one pass reports everything that is wrong.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "platform/templates/fields.h"

namespace platform {

// Reads exactly `count` finite float numbers from a JSON array; false for anything else.
bool ReadFloats(const Json& json, float* out, size_t count);

class FieldReader {
public:
    struct Error {
        std::string path;  // JSON pointer, "/objects/2/components/0/m_speed"
        std::string reason;
    };
    // A reference met while reading. References name objects that may not exist yet, so they
    // are left to whoever knows the objects (the template instantiation).
    struct PendingReference {
        void* field;
        const ValueType* type;
        const Json* value;
        std::string path;
    };

    // Unknown members of a record are errors (a misspelt field name) unless this is set, as it
    // is for remote values that may carry members this build does not know.
    bool ignoreUnknownMembers = false;
    // Without it references are errors.
    bool collectReferences = false;

    // Reads `json` into `value` of the given type; false when anything was wrong (then the
    // value may be partly written).
    bool ReadValue(const ValueType& type, void* value, const Json& json, const std::string& path);
    // Reads the members of `object` into the fields of `owner`; `skip` lists members that are
    // not fields (the "type" of a component). Members whose name starts with '$' are skipped.
    bool ReadFields(const FieldSet& fields, void* owner, const Json& object, const std::string& path,
                    std::span<const std::string_view> skip = {});

    const std::vector<Error>& Errors() const { return m_errors; }
    std::vector<PendingReference>& References() { return m_references; }

    void AddError(std::string path, std::string reason) {
        m_errors.push_back({std::move(path), std::move(reason)});
    }

private:
    bool Fail(const std::string& path, std::string reason) {
        AddError(path, std::move(reason));
        return false;
    }

    std::vector<Error> m_errors;
    std::vector<PendingReference> m_references;
};

// "/a/b" + "c" -> "/a/b/c", escaping "~" and "/" in the segment.
std::string JoinJsonPath(const std::string& path, std::string_view segment);
std::string JoinJsonPath(const std::string& path, size_t index);

Json WriteValue(const ValueType& type, const void* value);
// Every field of `owner` as one object, in field order.
Json WriteFields(const FieldSet& fields, const void* owner);

}  // namespace platform

/*
 * Keeps the two-way table behind "$type" and the running path and error text of an archive. Codecs
 * push a path segment before reading a nested value and pop it only on success. Fail joins the
 * segments into the message, and the resulting non-empty error stops later members from being read
 * or written.
 */
#include "platform/core/json_archive.h"

#include <algorithm>

namespace platform {

// Copies the name before the move below empties it. Registering a class again under a second name
// changes what is written, while the first name still creates it.
void JsonTypeRegistry::Add(std::type_index type, std::string name, Factory factory) {
    m_names[type] = name;
    m_factories[std::move(name)] = factory;
}

const std::string* JsonTypeRegistry::NameOf(std::type_index type) const {
    auto it = m_names.find(type);
    return it == m_names.end() ? nullptr : &it->second;
}

std::shared_ptr<IJsonRecord> JsonTypeRegistry::Create(std::string_view name) const {
    auto it = m_factories.find(name);
    return it == m_factories.end() ? nullptr : it->second();
}

// The dot is stored inside the segment, so plain joining gives the path: "Items", "[0]", ".Value"
// becomes "Items[0].Value".
void JsonArchive::PathPush(std::string_view member) {
    std::string segment;
    if (!m_path.empty()) {
        segment.push_back('.');
    }
    segment.append(member);
    m_path.push_back(std::move(segment));
}

void JsonArchive::PathPushIndex(size_t index) {
    // Appended piecewise: GCC 12 at -O3 warns falsely (-Wrestrict) on "[" + text + "]".
    std::string segment(1, '[');
    segment.append(std::to_string(index));
    segment.push_back(']');
    m_path.push_back(std::move(segment));
}

void JsonArchive::PathPop() {
    if (!m_path.empty()) {
        m_path.pop_back();
    }
}

std::string JsonArchive::MemberPath(std::string_view name) const {
    std::string path;
    for (const auto& segment : m_path) path.append(segment);
    if (!path.empty()) path.push_back('.');
    path.append(name);
    return path;
}

// Needs a non-null m_report, which ReadRecord checks; "$type" is skipped because the pointer codec
// consumes it.
void JsonArchive::ReportUntaken(const Json& json, const std::vector<std::string_view>& taken,
                                const std::vector<std::string_view>& writeOnly) {
    auto contains = [](const std::vector<std::string_view>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const auto& [key, value] : json.items()) {
        if (key == "$type" || contains(taken, key)) continue;
        (contains(writeOnly, key) ? m_report->writeOnly : m_report->unknown).push_back(MemberPath(key));
    }
}

void JsonArchive::Fail(std::string_view reason) {
    // The first failure wins, as it names the innermost place.
    if (Failed()) {
        return;
    }
    for (const auto& segment : m_path) {
        m_error.append(segment);
    }
    if (!m_error.empty()) {
        m_error.append(": ");
    }
    m_error.append(reason);
    // Failed() tests for non-empty text, so an empty reason at the root still needs some.
    if (m_error.empty()) {
        m_error = "failed";
    }
}

bool JsonCodec<DateTime>::Read(JsonArchive& archive, const Json& json, DateTime& value) {
    // Checked first because get_ref throws on another kind.
    if (!json.is_string()) {
        archive.Fail(std::string("expected a date-time text, found ") + json.type_name());
        return false;
    }
    const auto& text = json.get_ref<const std::string&>();
    auto parsed = DateTime::ParseIso8601(text);
    if (!parsed) {
        archive.Fail("'" + text + "' is not an ISO 8601 date-time");
        return false;
    }
    value = *parsed;
    return true;
}

}  // namespace platform

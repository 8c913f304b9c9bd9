/*
 * Turns JSON text into a Json tree and back, and reads single values out of a tree with type and
 * range checks. Writing goes through JsonWriter, which keeps a stack of open containers and a flag
 * for a key still waiting for its value; from these it places commas, line breaks and indents as
 * calls arrive. WriteJsonText drives it by walking a tree recursively. The readers return false
 * with an optional message on a mismatch, and change their output only on success.
 */
#include "platform/core/json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/core/format.h"
#include "platform/core/number_text.h"

namespace platform {

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    // Parsed without exceptions (the web build ignores them); the callback-free, non-throwing
    // form gives no message, so a second look finds where the text went wrong.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!parsed.is_discarded()) {
        return parsed;
    }
    if (error != nullptr) {
        // Accepts every token, so that the second parse runs on to the point of the error; only
        // parse_error keeps anything, and its false stops the parse.
        struct Reporter : nlohmann::json_sax<Json> {
            std::string message;
            bool null() override { return true; }
            bool boolean(bool) override { return true; }
            bool number_integer(number_integer_t) override { return true; }
            bool number_unsigned(number_unsigned_t) override { return true; }
            bool number_float(number_float_t, const string_t&) override { return true; }
            bool string(string_t&) override { return true; }
            bool binary(binary_t&) override { return true; }
            bool start_object(std::size_t) override { return true; }
            bool key(string_t&) override { return true; }
            bool end_object() override { return true; }
            bool start_array(std::size_t) override { return true; }
            bool end_array() override { return true; }
            bool parse_error(std::size_t position, const std::string& token,
                             const nlohmann::detail::exception& ex) override {
                message = Format("invalid JSON at byte {0} near '{1}': {2}", position, token, ex.what());
                return false;
            }
        } reporter;
        Json::sax_parse(text.begin(), text.end(), &reporter, nlohmann::detail::input_format_t::json, true);
        *error = reporter.message.empty() ? std::string("invalid JSON") : reporter.message;
    }
    return std::nullopt;
}

namespace {

// Shortest decimal digits of a finite non-zero value and the position of the decimal point
// relative to them (value = 0.DIGITS x 10^scale).
struct Decimal {
    // For example, 1234.5 has digits "12345" and scale 4, and 0.05 has digits "5" and scale -1.
    std::string digits;
    int scale = 0;
};

template <typename F>
Decimal ShortestDigits(F value) {
    const std::string text = ShortestExponentText(value);
    // text is "d[.ddd]e±x"
    Decimal result;
    size_t i = 0;
    // The sign is dropped here; FormatFloating puts it back from the sign bit.
    if (text[i] == '-') {
        ++i;
    }
    size_t e = text.find_first_of("eE", i);
    for (size_t k = i; k < e; ++k) {
        if (text[k] != '.') {
            result.digits.push_back(text[k]);
        }
    }
    // Trailing zeros carry no value, and FormatFloating counts the digits to choose its layout.
    // One digit must stay.
    while (result.digits.size() > 1 && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    // The text has one digit before its point and Decimal has none, hence the added one:
    // "1.2345e+03" gives scale 4.
    result.scale = std::atoi(text.c_str() + e + 1) + 1;
    return result;
}

template <typename F>
std::string FormatFloating(F value, int precision) {
    // JSON has no form for NaN or infinity, so both are written as zero.
    if (!std::isfinite(value)) {
        return "0.0";
    }
    if (value == 0) {
        return std::signbit(value) ? "-0.0" : "0.0";
    }
    Decimal d = ShortestDigits(value);
    std::string out;
    if (std::signbit(value)) {
        out.push_back('-');
    }
    const int count = static_cast<int>(d.digits.size());
    const int maxDigits = count > precision ? count : precision;
    // Chooses exponent form for very large or small values. With precision 15, 1e14 has scale 15
    // and is written out in full, while 1e15 has scale 16 and becomes "1E+15". At the small end
    // 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4 and becomes "1E-05". A value
    // with more digits than the precision raises the limit to its own digit count.
    if (d.scale > maxDigits || d.scale < -3) {
        out.push_back(d.digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(d.digits, 1, std::string::npos);
        }
        int exponent = d.scale - 1;
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) {
            out.push_back('0');
        }
        out.append(std::to_string(magnitude));
        return out;
    }
    // The point falls before, after or among the digits: 0.05 is "0." plus one zero plus "5"; 1200
    // is "12" plus "00" plus ".0"; 12.5 is split after two digits. The ".0" makes a whole value
    // read back as a floating number instead of an integer.
    if (d.scale <= 0) {
        out.append("0.");
        out.append(static_cast<size_t>(-d.scale), '0');
        out.append(d.digits);
    } else if (d.scale >= count) {
        out.append(d.digits);
        out.append(static_cast<size_t>(d.scale - count), '0');
        out.append(".0");
    } else {
        out.append(d.digits, 0, static_cast<size_t>(d.scale));
        out.push_back('.');
        out.append(d.digits, static_cast<size_t>(d.scale), std::string::npos);
    }
    return out;
}

}  // namespace

// The precision only moves the switch to exponent form; no digits are rounded away.
std::string FormatJsonNumber(double value) { return FormatFloating(value, 15); }
std::string FormatJsonNumber(float value) { return FormatFloating(value, 7); }

std::string QuoteJsonString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (char c : text) {
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            case '\b': out.append("\\b"); break;
            case '\f': out.append("\\f"); break;
            default:
                // Without the cast, bytes of 0x80 and up would be negative where char is signed
                // and would be escaped here. As it is, UTF-8 sequences pass through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof(buffer), "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out.append(buffer);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
    return out;
}

// ---- JsonWriter ----

void JsonWriter::NewLine(int depth) {
    if (m_style == JsonStyle::Compact) {
        return;
    }
    m_text.push_back('\n');
    m_text.append(static_cast<size_t>(depth) * 2, ' ');
}

// Runs before every value and opening bracket. A value after a key needs nothing, as Key has
// already placed the comma and line break. An array item gets a comma unless it is the first, then
// its own line. A top-level value gets neither.
void JsonWriter::BeforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_stack.empty()) {
        Level& level = m_stack.back();
        if (!level.empty) {
            m_text.push_back(',');
        }
        level.empty = false;
        NewLine(Depth());
    }
}

void JsonWriter::Key(std::string_view name) {
    if (!m_stack.empty()) {
        Level& level = m_stack.back();
        if (!level.empty) {
            m_text.push_back(',');
        }
        level.empty = false;
    }
    NewLine(Depth());
    m_text.append(QuoteJsonString(name));
    m_text.append(m_style == JsonStyle::Compact ? ":" : ": ");
    // Tells the next BeforeValue to add no second comma; a value has to follow before the next key
    // or closing bracket.
    m_afterKey = true;
}

void JsonWriter::BeginObject() {
    // Must come before the push: it places the comma and indent by the enclosing level and marks
    // that level as filled.
    BeforeValue();
    m_text.push_back('{');
    m_stack.push_back(Level{false, true});
}

void JsonWriter::BeginArray() {
    BeforeValue();
    m_text.push_back('[');
    m_stack.push_back(Level{true, true});
}

// Closes the innermost level, or does nothing when none is open. The bracket comes from the
// caller, so EndObject and EndArray must pair with the matching Begin call.
void JsonWriter::Close(char bracket) {
    if (m_stack.empty()) {
        return;
    }
    bool empty = m_stack.back().empty;
    m_stack.pop_back();
    // An empty container closes on the same line, as "{}" or "[]". Otherwise the level is already
    // popped, so the bracket lines up with the line that opened it.
    if (!empty) {
        NewLine(Depth());
    }
    m_text.push_back(bracket);
}

void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Null() {
    BeforeValue();
    m_text.append("null");
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    m_text.append(value ? "true" : "false");
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    m_text.append(std::to_string(value));
}

void JsonWriter::UInt(uint64_t value) {
    BeforeValue();
    m_text.append(std::to_string(value));
}

void JsonWriter::Double(double value) {
    BeforeValue();
    m_text.append(FormatJsonNumber(value));
}

void JsonWriter::Float(float value) {
    BeforeValue();
    m_text.append(FormatJsonNumber(value));
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    m_text.append(QuoteJsonString(value));
}

// Writes a whole subtree by calling itself for members and items, so the call depth follows the
// nesting of the tree.
void JsonWriter::Value(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            BeginObject();
            for (const auto& [key, member] : value.items()) {
                Key(key);
                Value(member);
            }
            EndObject();
            break;
        case Json::value_t::array:
            BeginArray();
            for (const auto& item : value) {
                Value(item);
            }
            EndArray();
            break;
        case Json::value_t::string:
            String(value.get_ref<const std::string&>());
            break;
        case Json::value_t::boolean:
            Bool(value.get<bool>());
            break;
        case Json::value_t::number_integer:
            Int(value.get<int64_t>());
            break;
        // Kept apart from the signed case because values above the int64_t maximum would not
        // survive it.
        case Json::value_t::number_unsigned:
            UInt(value.get<uint64_t>());
            break;
        case Json::value_t::number_float:
            Double(value.get<double>());
            break;
        // Binary and discarded values have no JSON text; null keeps the output well formed, since
        // a key may be waiting for its value.
        case Json::value_t::null:
        case Json::value_t::discarded:
        case Json::value_t::binary:
            Null();
            break;
    }
}

std::string WriteJsonText(const Json& value, JsonStyle style) {
    JsonWriter writer(style);
    writer.Value(value);
    return writer.Take();
}

// ---- reading ----

const Json* FindMember(const Json& object, std::string_view name) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto it = object.find(name);
    // A member holding null is found too, so nullptr means only that the name is absent or the
    // value is no object. The pointer leads into the caller's tree and lasts no longer than that
    // member.
    return it == object.end() ? nullptr : &*it;
}

namespace {
// Returns false so that a reader can report and fail in one statement.
bool Reject(std::string* error, const char* expected, const Json& value) {
    if (error != nullptr) {
        *error = Format("expected {0}, found {1}", expected, value.type_name());
    }
    return false;
}
}  // namespace

bool ReadJsonValue(const Json& value, bool& out, std::string* error) {
    if (!value.is_boolean()) {
        return Reject(error, "a bool", value);
    }
    out = value.get<bool>();
    return true;
}

bool ReadJsonValue(const Json& value, double& out, std::string* error) {
    // Integers are accepted as well; those beyond 2^53 may be rounded to the nearest double.
    if (!value.is_number()) {
        return Reject(error, "a number", value);
    }
    out = value.get<double>();
    return true;
}

bool ReadJsonValue(const Json& value, float& out, std::string* error) {
    double wide = 0;
    if (!ReadJsonValue(value, wide, error)) {
        return false;
    }
    // Checked while still wide, because converting a double beyond the float range is undefined.
    // 1e39 is refused, the largest float being about 3.4e38; values too fine for a float are just
    // rounded.
    if (std::isfinite(wide) && std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max())) {
        if (error != nullptr) {
            *error = Format("number {0} is out of range", FormatJsonNumber(wide));
        }
        return false;
    }
    out = static_cast<float>(wide);
    return true;
}

bool ReadJsonValue(const Json& value, std::string& out, std::string* error) {
    if (!value.is_string()) {
        return Reject(error, "a string", value);
    }
    out = value.get_ref<const std::string&>();
    return true;
}

// Takes integers of either storage kind and floating numbers without a fraction, so 3.0 reads as
// 3. A wrong type or a fraction gets its own message; a value outside the range falls through to
// the one at the end.
bool ReadJsonSigned(const Json& value, int64_t min, int64_t max, int64_t& out, std::string* error) {
    // is_number_integer is true for unsigned values too, hence the second test.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        int64_t v = value.get<int64_t>();
        if (v >= min && v <= max) {
            out = v;
            return true;
        }
    } else if (value.is_number_unsigned()) {
        uint64_t v = value.get<uint64_t>();
        // Compared as unsigned, so a value above the int64_t maximum cannot turn negative first.
        // Only max is tested, which suits ranges that include zero: for -128 to 127, 200 is
        // refused here.
        if (v <= static_cast<uint64_t>(max)) {
            out = static_cast<int64_t>(v);
            return true;
        }
    } else if (value.is_number_float()) {
        double v = value.get<double>();
        // NaN is refused here too, as it differs from itself; infinity passes and fails the range
        // test below.
        if (std::trunc(v) != v) {
            return Reject(error, "a whole number", value);
        }
        // The bounds are -2^63 and 2^63, both exact as doubles, and are tested before the cast
        // because casting a value outside them is undefined. The upper one is excluded, as 2^63
        // itself does not fit.
        if (v >= -9223372036854775808.0 && v < 9223372036854775808.0) {
            auto whole = static_cast<int64_t>(v);
            if (whole >= min && whole <= max) {
                out = whole;
                return true;
            }
        }
    } else {
        return Reject(error, "an integer", value);
    }
    if (error != nullptr) {
        *error = Format("integer {0} is out of range", value.dump());
    }
    return false;
}

bool ReadJsonUnsigned(const Json& value, uint64_t max, uint64_t& out, std::string* error) {
    if (value.is_number_unsigned()) {
        uint64_t v = value.get<uint64_t>();
        if (v <= max) {
            out = v;
            return true;
        }
    } else if (value.is_number_integer()) {
        // Signed and negative (non-negative integers parse as unsigned).
        int64_t v = value.get<int64_t>();
        // The sign is tested first, since -1 cast to unsigned would become the largest uint64_t.
        if (v >= 0 && static_cast<uint64_t>(v) <= max) {
            out = static_cast<uint64_t>(v);
            return true;
        }
    } else if (value.is_number_float()) {
        double v = value.get<double>();
        if (std::trunc(v) != v) {
            return Reject(error, "a whole number", value);
        }
        // The upper bound is 2^64, excluded for the same reason as in ReadJsonSigned; the order of
        // the tests keeps the cast within range.
        if (v >= 0 && v < 18446744073709551616.0 && static_cast<uint64_t>(v) <= max) {
            out = static_cast<uint64_t>(v);
            return true;
        }
    } else {
        return Reject(error, "an integer", value);
    }
    if (error != nullptr) {
        *error = Format("integer {0} is out of range", value.dump());
    }
    return false;
}

}  // namespace platform

/*
 * Fills numbered placeholders in a pattern with texts that are already converted, in one pass from
 * left to right, and tests text for blankness. Inserted arguments are not scanned again, so braces
 * inside them stay as they are.
 */
#include "platform/core/format.h"

#include <algorithm>

namespace platform::detail {

std::string FormatPositional(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" prints "{0}" and takes no
        // argument.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') { out += '{'; ++i; continue; }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') { out += '}'; ++i; continue; }
        if (c == '{') {
            size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view inside = pattern.substr(i + 1, close - i - 1);
                size_t index = 0;
                bool numeric = true;
                for (char d : inside) {
                    if (d < '0' || d > '9') { numeric = false; break; }
                    index = index * 10 + static_cast<size_t>(d - '0');
                }
                if (numeric && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        // A brace that opens no usable placeholder is copied alone, and the characters after it
        // follow as ordinary text: "{name}" comes out unchanged.
        out += c;
    }
    return out;
}

}  // namespace platform::detail

namespace platform {

bool IsBlank(std::string_view text) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace platform

#pragma once
// "{0}"-style positional formatting, as the game's log messages are written.
// Format("Error on execute command {0}.", name). "{{" and "}}" print braces; an index
// without an argument is printed as written.

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

namespace detail {
template <typename T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
std::string FormatPositional(std::string_view pattern, const std::vector<std::string>& args);
}  // namespace detail

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return detail::FormatPositional(pattern, {detail::ToText(args)...});
}

// True when the text is empty or only white space: a name made of blanks names nothing.
bool IsBlank(std::string_view text);

}  // namespace platform

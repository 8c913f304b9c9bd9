#pragma once
// The GLSL sources of assets/shaders, compiled into the program at build time.

#include <span>
#include <string_view>

namespace platform {

struct ShaderSource {
    std::string_view file;  // e.g. "Lit.frag"
    std::string_view text;
};

std::span<const ShaderSource> EmbeddedShaderSources();

// Empty when there is no such file.
inline std::string_view FindShaderSource(std::string_view file) {
    for (const ShaderSource& s : EmbeddedShaderSources())
        if (s.file == file) return s.text;
    return {};
}

}  // namespace platform

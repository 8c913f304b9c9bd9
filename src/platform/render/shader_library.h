#pragma once
// What the engine knows about each built-in shader without a GPU: its render state, its
// default queue, the keywords it reacts to and the defaults of its properties. The GLSL
// sources live in assets/shaders/<name>.vert and .frag; backends compile them.
//
// Shaders: "Unlit", "Lit", "Pencil" (two colours, fresnel, wear), "ColoringPart" (artwork
// revealed part by part through a mask), "Picture" (framed artwork with tiling/offset),
// "Trail", "Particle", "Glass", "LiquidGlass" (a glass
// vessel with coloured liquid below an object-space level), "Vignette", "UI" (interface quads and text),
// "Sky".

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/material.h"

namespace platform {

// Factor numbers as materials give them ("_BlendSrc"/"_BlendDst"): the common GPU numbering.
enum class BlendFactor {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

enum class CullMode { Off = 0, Front = 1, Back = 2 };

struct RenderState {
    bool blend = false;
    BlendFactor blendSrc = BlendFactor::One;
    BlendFactor blendDst = BlendFactor::Zero;
    bool depthWrite = true;
    bool depthTest = true;
    CullMode cull = CullMode::Back;
    bool operator==(const RenderState&) const = default;
};

struct ShaderInfo {
    std::string name;
    int queue = 2000;
    RenderState state;
    std::vector<std::string> keywords;  // keywords that select a variant of this shader
    ShaderProperties defaults;
    bool lit = false;          // reads the scene's light
    bool screenSpace = false;  // positions are already in clip space (vignette, interface)
};

namespace ShaderLibrary {
// Null when there is no shader of that name.
const ShaderInfo* Find(std::string_view name);
// The shader drawn in place of an unknown one (it logs the name once).
const ShaderInfo& Resolve(std::string_view name);
const std::vector<ShaderInfo>& All();
// The state for a material: the shader's, changed by the material's "_BlendSrc",
// "_BlendDst", "_ZWrite" and "_Cull" when it sets them (bad factor numbers are ignored).
RenderState StateFor(const ShaderInfo& shader, const ShaderProperties& material);
}  // namespace ShaderLibrary

}  // namespace platform

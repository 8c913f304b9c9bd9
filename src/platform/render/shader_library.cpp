/*
 * Holds a fixed table of shader descriptions and answers questions about it. The table is built
 * once, on the first call to All, and is not changed afterwards, so the pointers and references
 * handed out stay valid. Find searches it by name, and Resolve falls back to the "Error" entry.
 * StateFor starts from a shader's render state and applies the overrides a material sets.
 */
#include "platform/render/shader_library.h"

#include <mutex>
#include <set>

#include "platform/core/log.h"

namespace platform {

namespace {

constexpr Vec4 kNoTiling{1, 1, 0, 0};

// Returns a fresh set on each call, so an entry can add or replace values without touching the
// others.
ShaderProperties WorldDefaults() {
    ShaderProperties p;
    p.SetColor("_Color", Color::White());
    p.SetVector("_MainTex_ST", kNoTiling);
    p.SetColor("_ShineColor", Color(1.0f, 0.95f, 0.6f, 1.0f));
    p.SetFloat("_ShineSpeed", 4.0f);
    p.SetFloat("_ShineStrength", 0.35f);
    p.SetFloat("_LutIntensity", 1.0f);
    p.SetInt("_LutColors", 32);
    p.SetFloat("_FogStart", 0.0f);
    p.SetFloat("_FogLength", 1.0f);
    return p;
}

const std::vector<std::string> kWorldKeywords{"LUT", "SCREENSPACE_FOG", "SHINE", "VERTEX_WAVE"};

// Blends by source alpha and tests depth without writing it, so surfaces behind a transparent one
// are not rejected by the depth test if drawn later.
RenderState Transparent(CullMode cull) {
    return {true, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, true, cull};
}

std::vector<ShaderInfo> MakeLibrary() {
    std::vector<ShaderInfo> all;

    // The empty braces for the state mean the RenderState defaults: no blending, depth written and
    // tested, back faces culled.
    all.push_back({"Unlit", 2000, {}, kWorldKeywords, WorldDefaults(), false, false});
    all.push_back({"Lit", 2000, {}, kWorldKeywords, WorldDefaults(), true, false});

    ShaderProperties pencil = WorldDefaults();
    pencil.SetColor("_ColorBack", Color(0.55f, 0.55f, 0.55f, 1.0f));
    pencil.SetColor("_FresnelColor", Color(1.0f, 1.0f, 1.0f, 0.5f));
    pencil.SetFloat("_FresnelPower", 3.0f);
    pencil.SetFloat("_WorldScale", 1.0f);
    all.push_back({"Pencil", 2000, {}, kWorldKeywords, pencil, true, false});

    ShaderProperties part = WorldDefaults();
    part.SetVector("_ChannelMask", {1, 0, 0, 0});
    part.SetInt("_PartCount", 5);
    part.SetFloatArray("_UnlockParts", std::vector<float>(32, -1.0f));
    part.SetColor("_PaperColor", Color(0.95f, 0.95f, 0.93f, 1.0f));
    part.SetFloat("_SketchAmount", 0.25f);
    all.push_back({"ColoringPart", 2000, {}, kWorldKeywords, part, false, false});

    all.push_back({"Picture", 2000, {}, kWorldKeywords, WorldDefaults(), false, false});

    ShaderProperties trail = WorldDefaults();
    all.push_back({"Trail", 3000, Transparent(CullMode::Off), kWorldKeywords, trail, false, false});

    ShaderProperties particle = WorldDefaults();
    particle.SetFloat("_Softness", 1.0f);
    all.push_back({"Particle", 3000, Transparent(CullMode::Off), kWorldKeywords, particle, false, false});

    ShaderProperties glass = WorldDefaults();
    glass.SetColor("_Color", Color(0.8f, 0.9f, 1.0f, 0.35f));
    glass.SetColor("_ColorBack", Color(0.6f, 0.7f, 0.8f, 0.25f));
    glass.SetColor("_FresnelColor", Color(1.0f, 1.0f, 1.0f, 0.8f));
    glass.SetFloat("_FresnelPower", 2.0f);
    all.push_back({"Glass", 3000, Transparent(CullMode::Back), kWorldKeywords, glass, true, false});

    // Starts as a copy of the glass values, so it keeps their fresnel settings and back colour;
    // only "_Color" is replaced and the liquid values are added.
    ShaderProperties liquid = glass;
    liquid.SetColor("_Color", Color(0.9f, 0.2f, 0.2f, 1.0f));
    liquid.SetFloat("_FillLevel", 0.0f);
    liquid.SetFloat("_WobbleX", 0.0f);
    liquid.SetFloat("_WobbleZ", 0.0f);
    liquid.SetFloat("_GlassAlpha", 0.25f);
    liquid.SetFloat("_LiquidAlpha", 0.85f);
    all.push_back({"LiquidGlass", 3000, Transparent(CullMode::Back), kWorldKeywords, liquid, true, false});

    ShaderProperties vignette;
    vignette.SetColor("_Tint", Color(0, 0, 0, 0.6f));
    vignette.SetFloat("_Width", 0.25f);
    vignette.SetFloat("_Transparency", 1.0f);
    vignette.SetFloat("_Ratio", 9.0f / 16.0f);
    vignette.SetFloat("_Vertical", 1.0f);
    // Shared by the vignette and the interface. With the depth test off, scene geometry cannot
    // hide them.
    RenderState overlay = Transparent(CullMode::Off);
    overlay.depthTest = false;
    all.push_back({"Vignette", 4000, overlay, {}, vignette, false, true});

    ShaderProperties ui;
    ui.SetColor("_Color", Color::White());
    all.push_back({"UI", 5000, overlay, {}, ui, false, true});

    ShaderProperties sky;
    sky.SetColor("_SkyTopColor", Color(0.55f, 0.75f, 0.95f));
    sky.SetColor("_SkyBottomColor", Color(0.95f, 0.95f, 0.9f));
    // One and Zero replace what is on screen, and depth is neither tested nor written, so the sky
    // leaves the depth buffer untouched for the geometry.
    RenderState background{false, BlendFactor::One, BlendFactor::Zero, false, false, CullMode::Off};
    all.push_back({"Sky", 0, background, {}, sky, false, true});

    // This entry must stay in the table: Resolve dereferences the result of looking it up without
    // a null check.
    all.push_back({"Error", 2000, {}, {}, {}, false, false});
    return all;
}

}  // namespace

namespace ShaderLibrary {

const std::vector<ShaderInfo>& All() {
    // A function-local static is initialised once even if several threads make the first call
    // together.
    static const std::vector<ShaderInfo> library = MakeLibrary();
    return library;
}

// A linear search by exact, case-sensitive name; the pointer refers to the entry in the table, not
// to a copy.
const ShaderInfo* Find(std::string_view name) {
    for (const ShaderInfo& s : All())
        if (s.name == name) return &s;
    return nullptr;
}

// Known names return before the lock is touched. Only unknown ones take it, because the set of
// reported names is shared between calls.
const ShaderInfo& Resolve(std::string_view name) {
    if (const ShaderInfo* s = Find(name)) return *s;
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    {
        std::lock_guard lock(mutex);
        // The insert succeeds only the first time a name is seen, so many materials with the same
        // bad name log one error.
        if (reported.insert(std::string(name)).second)
            Log::Error("Shader '{0}' does not exist; its materials are drawn with the error shader.", name);
    }
    return *Find("Error");
}

// Works on a copy, so the shader's own entry is unchanged. The depth test cannot be overridden
// here.
RenderState StateFor(const ShaderInfo& shader, const ShaderProperties& material) {
    RenderState state = shader.state;
    // Writes the factor and returns true only for a number from 0 to 10, the range of BlendFactor.
    // A missing or bad one leaves the shader's factor in place.
    auto factor = [&](std::string_view name, BlendFactor& out) {
        if (!material.HasProperty(name)) return false;
        int v = material.GetInt(name, -1);
        if (v < 0 || v > 10) return false;
        out = static_cast<BlendFactor>(v);
        return true;
    };
    bool src = factor("_BlendSrc", state.blendSrc);
    bool dst = factor("_BlendDst", state.blendDst);
    // Blending is worked out again only if a valid factor was given. "Unlit" with "_BlendSrc" 5
    // and "_BlendDst" 10 becomes blended; "Glass" with 1 and 0 becomes opaque, since One and Zero
    // just overwrite. If only one is given, it is paired with the shader's other factor.
    if (src || dst)
        state.blend = !(state.blendSrc == BlendFactor::One && state.blendDst == BlendFactor::Zero);
    if (material.HasProperty("_ZWrite")) state.depthWrite = material.GetInt("_ZWrite") != 0;
    if (material.HasProperty("_Cull")) {
        int cull = material.GetInt("_Cull", -1);
        // Numbers outside 0 to 2 match no CullMode and keep the shader's setting.
        if (cull >= 0 && cull <= 2) state.cull = static_cast<CullMode>(cull);
    }
    return state;
}

}  // namespace ShaderLibrary

}  // namespace platform

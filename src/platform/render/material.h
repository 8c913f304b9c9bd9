#pragma once
// Materials: a shader chosen by name, named properties, keywords and a render queue; the
// per-renderer overrides (MaterialPropertyBlock) and the scene-wide values (ShaderGlobals).
// A property missing from a block falls back to the material, then to the globals, then
// to the shader's own default.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace platform {

struct ShaderInfo;

// A bag of named shader values. Colours and vectors share storage (a colour read as a
// vector gives r, g, b, a), so do floats and integers.
class ShaderProperties {
public:
    using Value = std::variant<float, int, Vec4, std::shared_ptr<Texture2D>, std::vector<float>>;
    struct Entry {
        std::string name;
        Value value;
        bool operator==(const Entry&) const = default;
    };

    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetInt(std::string_view name, int value) { Set(name, value); }
    void SetVector(std::string_view name, Vec4 value) { Set(name, value); }
    void SetColor(std::string_view name, Color value) { Set(name, Vec4{value.r, value.g, value.b, value.a}); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> value) { Set(name, std::move(value)); }
    void SetFloatArray(std::string_view name, std::vector<float> values) { Set(name, std::move(values)); }

    void SetValue(std::string_view name, Value value) { Set(name, std::move(value)); }

    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    Vec4 GetVector(std::string_view name, Vec4 fallback = {}) const;
    Color GetColor(std::string_view name, Color fallback = Color::Black()) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    std::vector<float> GetFloatArray(std::string_view name) const;

    const Value* Find(std::string_view name) const;
    void Remove(std::string_view name);
    void Clear() { m_entries.clear(); }
    bool IsEmpty() const { return m_entries.empty(); }
    const std::vector<Entry>& Entries() const { return m_entries; }
    bool operator==(const ShaderProperties&) const = default;
    // Equal properties give equal hashes (textures by identity, in any order of setting).
    uint64_t Hash() const;

private:
    void Set(std::string_view name, Value value);
    std::vector<Entry> m_entries;
};

// An ordered set of enabled keyword names.
class ShaderKeywords {
public:
    void Enable(std::string_view keyword);
    void Disable(std::string_view keyword);
    void Set(std::string_view keyword, bool enabled) { enabled ? Enable(keyword) : Disable(keyword); }
    bool IsEnabled(std::string_view keyword) const;
    const std::vector<std::string>& Names() const { return m_names; }
    bool operator==(const ShaderKeywords&) const = default;

private:
    std::vector<std::string> m_names;  // sorted
};

class Material {
public:
    static constexpr int kQueueFromShader = -1;

    explicit Material(std::string shaderName = "Unlit");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& GetShaderName() const { return m_shader; }
    void SetShaderName(std::string shaderName) {
        m_shader = std::move(shaderName);
        m_resolved = nullptr;
    }
    // The shader's description (the error shader for an unknown name), looked up once.
    const ShaderInfo& GetShader() const;

    ShaderProperties& Properties() { return m_properties; }
    const ShaderProperties& Properties() const { return m_properties; }
    void SetFloat(std::string_view name, float value) { m_properties.SetFloat(name, value); }
    void SetInt(std::string_view name, int value) { m_properties.SetInt(name, value); }
    void SetVector(std::string_view name, Vec4 value) { m_properties.SetVector(name, value); }
    void SetColor(std::string_view name, Color value) { m_properties.SetColor(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> value) {
        m_properties.SetTexture(name, std::move(value));
    }
    void SetFloatArray(std::string_view name, std::vector<float> values) {
        m_properties.SetFloatArray(name, std::move(values));
    }
    bool HasProperty(std::string_view name) const { return m_properties.HasProperty(name); }
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        return m_properties.GetFloat(name, fallback);
    }
    int GetInt(std::string_view name, int fallback = 0) const { return m_properties.GetInt(name, fallback); }
    Vec4 GetVector(std::string_view name, Vec4 fallback = {}) const {
        return m_properties.GetVector(name, fallback);
    }
    Color GetColor(std::string_view name, Color fallback = Color::Black()) const {
        return m_properties.GetColor(name, fallback);
    }
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const {
        return m_properties.GetTexture(name);
    }
    std::vector<float> GetFloatArray(std::string_view name) const { return m_properties.GetFloatArray(name); }

    // The main texture and colour under their conventional names.
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture("_MainTex", std::move(texture)); }
    std::shared_ptr<Texture2D> GetMainTexture() const { return GetTexture("_MainTex"); }
    void SetMainColor(Color color) { SetColor("_Color", color); }
    Color GetMainColor() const { return GetColor("_Color", Color::White()); }

    void EnableKeyword(std::string_view keyword) { m_keywords.Enable(keyword); }
    void DisableKeyword(std::string_view keyword) { m_keywords.Disable(keyword); }
    void SetKeyword(std::string_view keyword, bool enabled) { m_keywords.Set(keyword, enabled); }
    bool IsKeywordEnabled(std::string_view keyword) const { return m_keywords.IsEnabled(keyword); }
    const ShaderKeywords& Keywords() const { return m_keywords; }

    // Drawn in ascending queue order: below 2500 opaque, from 2500 transparent (back to front).
    void SetRenderQueue(int queue) { m_renderQueue = queue; }
    int GetRawRenderQueue() const { return m_renderQueue; }
    // The queue in effect: the material's own, or the shader's when it has none.
    int GetRenderQueue() const;

private:
    std::string m_name;
    std::string m_shader;
    ShaderProperties m_properties;
    ShaderKeywords m_keywords;
    int m_renderQueue = kQueueFromShader;
    mutable const ShaderInfo* m_resolved = nullptr;
};

// Overrides for one renderer (or one material slot of it) that leave the shared material
// untouched, so many objects can share a material and still differ in colour.
class MaterialPropertyBlock : public ShaderProperties {};

// Scene-wide shader values and keywords, read by every material that does not set them.
class ShaderGlobals {
public:
    ShaderProperties& Properties() { return m_properties; }
    const ShaderProperties& Properties() const { return m_properties; }
    void SetGlobalFloat(std::string_view name, float value) { m_properties.SetFloat(name, value); }
    void SetGlobalInt(std::string_view name, int value) { m_properties.SetInt(name, value); }
    void SetGlobalVector(std::string_view name, Vec4 value) { m_properties.SetVector(name, value); }
    void SetGlobalColor(std::string_view name, Color value) { m_properties.SetColor(name, value); }
    void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture2D> value) {
        m_properties.SetTexture(name, std::move(value));
    }
    void SetGlobalFloatArray(std::string_view name, std::vector<float> values) {
        m_properties.SetFloatArray(name, std::move(values));
    }
    void EnableKeyword(std::string_view keyword) { m_keywords.Enable(keyword); }
    void DisableKeyword(std::string_view keyword) { m_keywords.Disable(keyword); }
    void SetKeyword(std::string_view keyword, bool enabled) { m_keywords.Set(keyword, enabled); }
    bool IsKeywordEnabled(std::string_view keyword) const { return m_keywords.IsEnabled(keyword); }
    const ShaderKeywords& Keywords() const { return m_keywords; }

private:
    ShaderProperties m_properties;
    ShaderKeywords m_keywords;
};

}  // namespace platform

/*
 * Stores shader values by name, keeps the set of enabled keywords, and resolves a material's
 * shader and render queue. Property writes go through Set, which keeps one entry per name, and the
 * typed getters go through Find, converting only between float and int. Material finds its
 * ShaderInfo through ShaderLibrary on first need and keeps the pointer until the shader name
 * changes.
 */
#include "platform/render/material.h"

#include <algorithm>
#include <type_traits>

#include "platform/render/shader_library.h"

namespace platform {

// Scans linearly, in the order of first setting. The pointer refers into m_entries, so setting a
// new name, removing or clearing can invalidate it.
const ShaderProperties::Value* ShaderProperties::Find(std::string_view name) const {
    for (const Entry& e : m_entries)
        if (e.name == name) return &e.value;
    return nullptr;
}

// Replaces the whole value, so a name can change type: setting a texture over a float makes
// GetFloat return its fallback.
void ShaderProperties::Set(std::string_view name, Value value) {
    for (Entry& e : m_entries)
        if (e.name == name) {
            e.value = std::move(value);
            return;
        }
    m_entries.push_back({std::string(name), std::move(value)});
}

void ShaderProperties::Remove(std::string_view name) {
    std::erase_if(m_entries, [&](const Entry& e) { return e.name == name; });
}

float ShaderProperties::GetFloat(std::string_view name, float fallback) const {
    const Value* v = Find(name);
    if (!v) return fallback;
    if (auto f = std::get_if<float>(v)) return *f;
    if (auto i = std::get_if<int>(v)) return static_cast<float>(*i);
    return fallback;
}

// A stored float is truncated towards zero, so 2.9 reads as 2 and -2.9 as -2.
int ShaderProperties::GetInt(std::string_view name, int fallback) const {
    const Value* v = Find(name);
    if (!v) return fallback;
    if (auto i = std::get_if<int>(v)) return *i;
    if (auto f = std::get_if<float>(v)) return static_cast<int>(*f);
    return fallback;
}

Vec4 ShaderProperties::GetVector(std::string_view name, Vec4 fallback) const {
    const Value* v = Find(name);
    if (!v) return fallback;
    if (auto vec = std::get_if<Vec4>(v)) return *vec;
    return fallback;
}

Color ShaderProperties::GetColor(std::string_view name, Color fallback) const {
    const Value* v = Find(name);
    if (!v) return fallback;
    if (auto vec = std::get_if<Vec4>(v)) return {vec->x, vec->y, vec->z, vec->w};
    return fallback;
}

// Null stands both for a missing name or another type and for a texture that was set to null;
// HasProperty tells a missing name apart.
std::shared_ptr<Texture2D> ShaderProperties::GetTexture(std::string_view name) const {
    const Value* v = Find(name);
    if (!v) return nullptr;
    if (auto t = std::get_if<std::shared_ptr<Texture2D>>(v)) return *t;
    return nullptr;
}

std::vector<float> ShaderProperties::GetFloatArray(std::string_view name) const {
    const Value* v = Find(name);
    if (!v) return {};
    if (auto a = std::get_if<std::vector<float>>(v)) return *a;
    return {};
}

// Hashes each entry by itself with FNV-1a, name first and then value, and adds the results.
// Addition ignores order, so setting A then B totals the same as B then A.
uint64_t ShaderProperties::Hash() const {
    uint64_t total = 0;
    for (const Entry& e : m_entries) {
        uint64_t h = 1469598103934665603ULL;
        auto mix = [&h](const void* data, size_t size) {
            auto bytes = static_cast<const unsigned char*>(data);
            for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ULL;
        };
        mix(e.name.data(), e.name.size());
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Textures and arrays need their own branches: hashing the raw bytes of a
                // shared_ptr or vector would mix in its internal pointers, so equal arrays in
                // different buffers would differ.
                if constexpr (std::is_same_v<V, std::shared_ptr<Texture2D>>) {
                    const void* p = v.get();
                    mix(&p, sizeof(p));
                } else if constexpr (std::is_same_v<V, std::vector<float>>) {
                    mix(v.data(), v.size() * sizeof(float));
                } else {
                    mix(&v, sizeof(v));
                }
            },
            e.value);
        total += h;  // order-free
    }
    return total;
}

// Inserts at the sorted position and ignores a name already present. IsEnabled and Disable search
// by halving and depend on that order.
void ShaderKeywords::Enable(std::string_view keyword) {
    auto it = std::lower_bound(m_names.begin(), m_names.end(), keyword);
    if (it != m_names.end() && *it == keyword) return;
    m_names.insert(it, std::string(keyword));
}

void ShaderKeywords::Disable(std::string_view keyword) {
    auto it = std::lower_bound(m_names.begin(), m_names.end(), keyword);
    if (it != m_names.end() && *it == keyword) m_names.erase(it);
}

bool ShaderKeywords::IsEnabled(std::string_view keyword) const {
    return std::binary_search(m_names.begin(), m_names.end(), keyword);
}

Material::Material(std::string shaderName) : m_shader(std::move(shaderName)) {}

const ShaderInfo& Material::GetShader() const {
    // The cached pointer requires the library's ShaderInfo to stay at its address. SetShaderName
    // clears it, and copying a material copies it along with the name.
    if (!m_resolved) m_resolved = &ShaderLibrary::Resolve(m_shader);
    return *m_resolved;
}

int Material::GetRenderQueue() const {
    // kQueueFromShader (-1) is the marker for "no own queue", so -1 itself cannot be used as an
    // explicit queue.
    if (m_renderQueue != kQueueFromShader) return m_renderQueue;
    return GetShader().queue;
}

}  // namespace platform

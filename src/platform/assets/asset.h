#pragma once
// One loaded asset: its catalogue entry, the file's bytes, the parsed JSON tree for types
// that are JSON, and the object a typed decoder made from them (a texture, a template...).

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/assets/asset_catalog.h"
#include "platform/core/json.h"

namespace platform {

class Asset {
public:
    Asset(AssetEntry entry, std::string bytes) : m_entry(std::move(entry)), m_bytes(std::move(bytes)) {}

    const AssetEntry& Entry() const { return m_entry; }
    // Empty once a decoder that keeps everything it needs has let them go (ReleaseBytes).
    const std::string& Bytes() const { return m_bytes; }
    std::string_view Text() const { return m_bytes; }
    // The parsed tree, for types that are read as JSON; nullptr otherwise.
    const Json* JsonValue() const { return m_json.get(); }
    // The same tree, for an object that keeps it as long as it lives (a template reads its
    // objects from it), so that the asset and the object hold one tree between them.
    std::shared_ptr<const Json> ShareJson() const { return m_json; }

    // The decoder's object when it is exactly a T; nullptr otherwise.
    template <typename T>
    const T* Object() const {
        auto* object = std::any_cast<std::shared_ptr<T>>(&m_object);
        return object ? object->get() : nullptr;
    }
    template <typename T>
    std::shared_ptr<T> ShareObject() const {
        auto* object = std::any_cast<std::shared_ptr<T>>(&m_object);
        return object ? *object : nullptr;
    }

    // For decoders.
    void SetJson(Json json) { m_json = std::make_shared<const Json>(std::move(json)); }
    // The file's bytes are no longer needed: the parsed tree and the object have all of it.
    void ReleaseBytes() { std::string().swap(m_bytes); }
    // Hands the file's bytes to an object that keeps them (an image decoded on first use).
    std::string TakeBytes() { return std::exchange(m_bytes, std::string()); }
    template <typename T>
    void SetObject(std::shared_ptr<T> object) {
        m_object = std::move(object);
    }

private:
    AssetEntry m_entry;
    std::string m_bytes;
    std::shared_ptr<const Json> m_json;
    std::any m_object;
};

}  // namespace platform

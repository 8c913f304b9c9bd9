/*
 * Decodes texture and material assets for the loader and builds usable materials from parsed
 * descriptions. The work on a material is split in two: parsing checks the JSON and keeps textures
 * as keys, and MakeMaterial later resolves those keys through a lookup supplied by its caller.
 * Parsing stops at the first problem and reports it as a path into the JSON followed by the
 * reason.
 */
#include "platform/render/render_assets.h"

#include <cmath>
#include <limits>

#include "platform/assets/asset_loader.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/templates/asset_ref.h"

namespace platform {

namespace {

bool ReadFloat(const Json& json, float& out) {
    if (!json.is_number()) return false;
    double value = json.get<double>();
    // The range is checked while the value is still a double, since converting one beyond the
    // float range is undefined. 1e39 is refused, as the largest float is about 3.4e38.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

// An empty array is accepted. After a failure, out still holds the numbers read before the bad
// item, so callers must not use it.
bool ReadFloats(const Json& json, std::vector<float>& out) {
    if (!json.is_array()) return false;
    out.clear();
    for (const Json& item : json) {
        float value = 0;
        if (!ReadFloat(item, value)) return false;
        out.push_back(value);
    }
    return true;
}

// One property value; `error` says what is wrong with it.
bool ReadProperty(const std::string& name, const Json& json, MaterialDescription::Property& out,
                  std::string& error) {
    out.name = name;
    // A bare number becomes a float even when it is whole: 3 is stored as 3.0f. An integer
    // property needs the form {"int": 3}.
    if (json.is_number()) {
        float value = 0;
        if (!ReadFloat(json, value)) {
            error = "the number is out of range";
            return false;
        }
        out.value = value;
        return true;
    }
    if (json.is_string()) {
        Color color;
        if (!Color::FromHex(json.get<std::string>().c_str(), color)) {
            error = "a text value is a colour, \"#RRGGBB\" or \"#RRGGBBAA\"";
            return false;
        }
        // Stored in the same form as a "vector", so nothing later tells a colour text from four
        // numbers.
        out.value = Vec4{color.r, color.g, color.b, color.a};
        return true;
    }
    // Requiring exactly one member leaves no doubt about the kind and makes the begin() below
    // valid.
    if (!json.is_object() || json.size() != 1) {
        error =
            "expected a number, a colour text or one of {\"int\": n}, {\"vector\": [x, y, z, w]}, "
            "{\"floats\": [...]}, {\"texture\": \"key\"}";
        return false;
    }
    auto only = json.begin();
    const std::string& kind = only.key();
    const Json& value = only.value();
    if (kind == "int") {
        if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int>::min() ||
            value.get<int64_t>() > std::numeric_limits<int>::max()) {
            error = "\"int\" needs a whole number";
            return false;
        }
        out.value = static_cast<int>(value.get<int64_t>());
        return true;
    }
    if (kind == "vector") {
        std::vector<float> parts;
        if (!ReadFloats(value, parts) || parts.empty() || parts.size() > 4) {
            error = "\"vector\" needs one to four numbers";
            return false;
        }
        // Missing components become 0, the fourth included: [1, 2] gives (1, 2, 0, 0).
        parts.resize(4, 0.0f);
        out.value = Vec4{parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    if (kind == "floats") {
        std::vector<float> parts;
        if (!ReadFloats(value, parts)) {
            error = "\"floats\" needs an array of numbers";
            return false;
        }
        out.value = std::move(parts);
        return true;
    }
    if (kind == "texture") {
        if (!value.is_string() || !AssetRef::IsValidKey(value.get<std::string>())) {
            error = "\"texture\" needs an asset key of 32 hexadecimal digits";
            return false;
        }
        // Only the key is stored and out.value keeps its default; a non-empty key is how
        // MakeMaterial recognises a texture property.
        out.textureKey = AssetRef::Normalised(value.get<std::string>());
        return true;
    }
    error = Format("unknown kind of value '{0}'", kind);
    return false;
}

}  // namespace

// Clears out first, so nothing from an earlier parse survives. On failure out may hold the members
// read so far, and error reads like "/keywords/2: expected a name".
bool ParseMaterialDescription(const Json& json, MaterialDescription& out, std::string& error) {
    out = {};
    if (!json.is_object()) {
        error = "/: a material is a JSON object";
        return false;
    }
    for (const auto& [member, value] : json.items()) {
        // Members starting with "$" are skipped whatever their value, so they can hold notes or
        // metadata without failing the parse.
        if (member.starts_with("$")) continue;
        if (member == "shader") {
            if (!value.is_string() || value.get<std::string>().empty()) {
                error = "/shader: expected the shader's name";
                return false;
            }
            out.shader = value.get<std::string>();
        } else if (member == "renderQueue") {
            if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 5000) {
                error = "/renderQueue: expected a whole number from 0 to 5000";
                return false;
            }
            out.renderQueue = static_cast<int>(value.get<int64_t>());
        } else if (member == "keywords") {
            if (!value.is_array()) {
                error = "/keywords: expected an array of names";
                return false;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                if (!value[i].is_string()) {
                    error = Format("/keywords/{0}: expected a name", i);
                    return false;
                }
                out.keywords.push_back(value[i].get<std::string>());
            }
        } else if (member == "properties") {
            if (!value.is_object()) {
                error = "/properties: expected an object of shader values";
                return false;
            }
            for (const auto& [name, property] : value.items()) {
                MaterialDescription::Property read;
                std::string reason;
                if (!ReadProperty(name, property, read, reason)) {
                    error = Format("/properties/{0}: {1}", name, reason);
                    return false;
                }
                out.properties.push_back(std::move(read));
            }
        } else {
            // A misspelt member fails here with its name instead of being silently ignored.
            error = Format("/{0}: not a member of a material", member);
            return false;
        }
    }
    // Checked after the loop because members may come in any order and the shader may be absent
    // altogether.
    if (out.shader.empty()) {
        error = "/shader: a material names its shader";
        return false;
    }
    return true;
}

void RegisterRenderAssetTypes(AssetLoader& loader, TextureDecoding decoding) {
    AssetType texture;
    // The setting is captured by value, because the decoder is stored and runs after this function
    // has returned.
    texture.decode = [decoding](Asset& asset, std::string& error) {
        auto image = std::make_shared<Texture2D>(1, 1);
        image->SetName(asset.Entry().name);  // so that the decoder's own error names it
        const std::string& bytes = asset.Bytes();
        // For decoding on first use, the image is given the encoded bytes to keep. Otherwise it
        // decodes at once from a view of bytes the asset still owns, so they must not be released
        // before this finishes.
        const bool loaded =
            decoding == TextureDecoding::OnFirstUse
                ? image->LoadImageOnFirstUse(asset.TakeBytes())
                : image->LoadImage({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        if (!loaded) {
            // In the deferred mode, success here doesn't mean the pixels have been decoded yet.
            error = "not a PNG image";
            return false;
        }
        asset.ReleaseBytes();
        asset.SetObject(std::move(image));
        return true;
    };
    loader.RegisterType(TextureAssetType, std::move(texture));

    AssetType material;
    material.parseJson = true;
    material.decode = [](Asset& asset, std::string& error) {
        auto description = std::make_shared<MaterialDescription>();
        const Json* json = asset.JsonValue();
        // A null value means there is no parsed JSON to read, and the parser never runs to set an
        // error, so the text is set below. Otherwise the parser's own message is kept.
        if (json == nullptr || !ParseMaterialDescription(*json, *description, error)) {
            if (json == nullptr) error = "not JSON";
            return false;
        }
        // The asset holds the description, not a finished material, so many materials can be made
        // from one loaded asset.
        asset.SetObject(std::move(description));
        return true;
    };
    loader.RegisterType(MaterialAssetType, std::move(material));
}

// Each call creates a new material, so changing one doesn't affect others made from the same
// description. Textures are looked up during the call, so those it needs must be available to the
// lookup by then.
std::shared_ptr<Material> MakeMaterial(const MaterialDescription& description, std::string name,
                                       const MaterialTextureLookup& textures) {
    auto material = std::make_shared<Material>(description.shader);
    material->SetName(std::move(name));
    material->SetRenderQueue(description.renderQueue);
    for (const std::string& keyword : description.keywords) material->EnableKeyword(keyword);
    for (const MaterialDescription::Property& property : description.properties) {
        // An empty key marks a plain value. For a texture, an empty lookup function or a null
        // result leaves the property unset, and the material is still returned without an error.
        if (property.textureKey.empty()) {
            material->Properties().SetValue(property.name, property.value);
        } else if (auto texture = textures ? textures(property.textureKey, property.name) : nullptr) {
            material->SetTexture(property.name, std::move(texture));
        }
    }
    return material;
}

}  // namespace platform

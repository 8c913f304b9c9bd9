#pragma once
// The catalogue asset types of render data: "texture" (a PNG) and "material" (a JSON
// description of a shader's values), and the building of a Material from such a description.
//
// A material file:
//   {"shader": "Pencil", "renderQueue": 2000, "keywords": ["SHINE"],
//    "properties": {"_Color": "#e53935", "_FresnelPower": 3, "_PartCount": {"int": 5},
//                   "_ChannelMask": {"vector": [1, 0, 0, 0]}, "_UnlockParts": {"floats": [-1, 1]},
//                   "_MainTex": {"texture": "<32 hex digits>"}}}
// Numbers are floats and texts colours ("#RRGGBB", "#RRGGBBAA"); the other kinds say what
// they are.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace platform {

class AssetLoader;

inline constexpr const char* TextureAssetType = "texture";
inline constexpr const char* MaterialAssetType = "material";

// A material file as read: the values are checked, the textures are still keys.
struct MaterialDescription {
    struct Property {
        std::string name;
        ShaderProperties::Value value;
        std::string textureKey;  // set for texture properties (value unused), in lower case
    };
    std::string shader;
    int renderQueue = Material::kQueueFromShader;
    std::vector<std::string> keywords;
    std::vector<Property> properties;
};

// False with a reason naming the JSON path of the first problem.
bool ParseMaterialDescription(const Json& json, MaterialDescription& out, std::string& error);

// When a "texture" asset's pixels are decoded: as it loads (a run that draws, so that the
// first frame showing it does not pay for it), or on the first read or upload (a headless
// run, where most artwork is never looked at). Either way a file that is not a well-formed
// PNG fails the load.
enum class TextureDecoding { OnLoad, OnFirstUse };

// A "texture" asset's object is a Texture2D, a "material" asset's a MaterialDescription.
// An asset that does not decode fails to load with a logged reason. A texture's file bytes
// are handed to the texture (or dropped once decoded); the asset does not keep them.
void RegisterRenderAssetTypes(AssetLoader& loader, TextureDecoding decoding = TextureDecoding::OnLoad);

// Finds the texture a material property names by key; null when it cannot.
using MaterialTextureLookup =
    std::function<std::shared_ptr<Texture2D>(const std::string& key, const std::string& property)>;

// A new material with the description's values. A texture the lookup does not find is left
// out, so the shader's default shows; reporting that is the lookup's job.
std::shared_ptr<Material> MakeMaterial(const MaterialDescription& description, std::string name,
                                       const MaterialTextureLookup& textures);

}  // namespace platform

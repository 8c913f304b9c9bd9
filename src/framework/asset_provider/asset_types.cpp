#include "framework/asset_provider/asset_types.h"

#include <vector>

#include "platform/templates/template.h"

namespace skrivo {

void RegisterTemplateAssetType(platform::AssetLoader& loader) {
    platform::AssetType type;
    type.parseJson = true;
    type.decode = [](platform::Asset& asset, std::string& error) {
        const platform::Json* json = asset.JsonValue();
        if (json == nullptr) {
            error = "not JSON";
            return false;
        }
        std::vector<platform::TemplateError> errors;
        auto parsed = platform::Template::FromJson(*json, asset.Entry().path, &errors);
        if (!parsed) {
            error = errors.empty() ? std::string("not a template") : errors.front().ToString();
            return false;
        }
        asset.SetObject(std::move(parsed));
        return true;
    };
    loader.RegisterType(TemplateAssetType, std::move(type));
}

}  // namespace skrivo

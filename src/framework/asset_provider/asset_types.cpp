/*
 * Teaches the asset loader to turn a JSON asset into a platform::Template: the decoder takes the
 * parsed tree, builds the template from it and stores that as the asset's object.
 */
#include "framework/asset_provider/asset_types.h"

#include <vector>

#include "platform/templates/template.h"

namespace skrivo {

void RegisterTemplateAssetType(platform::AssetLoader& loader) {
    platform::AssetType type;
    type.parseJson = true;
    type.decode = [](platform::Asset& asset, std::string& error) {
        std::shared_ptr<const platform::Json> json = asset.ShareJson();
        if (json == nullptr) {
            error = "not JSON";
            return false;
        }
        std::vector<platform::TemplateError> errors;
        // The template and the asset share one parsed tree; the file's text is not read again.
        auto parsed = platform::Template::FromJson(std::move(json), asset.Entry().path, &errors);
        if (!parsed) {
            // Only the first parse error reaches the caller; an empty list still gives a readable
            // reason.
            error = errors.empty() ? std::string("not a template") : errors.front().ToString();
            return false;
        }
        asset.SetObject(std::move(parsed));
        // Reached only on success, when the template no longer depends on the raw text.
        asset.ReleaseBytes();
        return true;
    };
    loader.RegisterType(TemplateAssetType, std::move(type));
}

}  // namespace skrivo

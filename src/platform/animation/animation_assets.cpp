/*
 * Teaches the asset loader to decode two JSON asset types by passing the file's text and path to
 * the matching parser and storing the result on the asset.
 */
#include "platform/animation/animation_assets.h"

#include "platform/animation/animator_controller.h"
#include "platform/assets/asset_loader.h"

namespace platform {

void RegisterAnimationAssetTypes(AssetLoader& loader) {
    AssetType controller;
    controller.decode = [](Asset& asset, std::string& error) {
        // The parser logs what it finds wrong, with the file's path.
        auto parsed = ParseAnimatorController(asset.Text(), asset.Entry().path);
        if (!parsed) {
            error = "not an animator controller";
            return false;
        }
        // Stored under the const type, which is the type readers have to name when they share the
        // object.
        asset.SetObject<const AnimatorController>(std::move(parsed));
        return true;
    };
    loader.RegisterType("animator", std::move(controller));

    AssetType clip;
    clip.decode = [](Asset& asset, std::string& error) {
        // Bad tracks do not fail the asset: the parser drops them and returns null only for
        // invalid JSON or a root that is not an object.
        auto parsed = ParseAnimationClip(asset.Text(), asset.Entry().path);
        if (!parsed) {
            error = "not an animation clip";
            return false;
        }
        asset.SetObject<const AnimationClip>(std::move(parsed));
        return true;
    };
    loader.RegisterType("animation_clip", std::move(clip));
}

}  // namespace platform

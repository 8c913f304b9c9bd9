#pragma once
// Catalogue types for the animation assets: "animator" files become AnimatorController
// objects and "animation_clip" files AnimationClip objects, read as shared, const data:
//   handle.Get()->ShareObject<const AnimatorController>()

namespace platform {

class AssetLoader;

void RegisterAnimationAssetTypes(AssetLoader& loader);

}  // namespace platform

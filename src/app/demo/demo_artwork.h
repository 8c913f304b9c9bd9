#pragma once
// The demonstration picture, drawn in code: a little house with a sun and a tree, and the
// mask that splits it into colourable parts. The committed PNGs under assets/demo/textures
// are written from here by tools/demo_textures, so the two never drift apart.

#include <memory>
#include <string_view>

#include "platform/render/texture.h"

namespace skrivo {

enum class DemoPicturePart { Sky = 0, Sun = 1, Wall = 2, Roof = 3, Garden = 4 };
inline constexpr int DemoPicturePartCount = 5;

struct DemoArtwork {
    std::shared_ptr<platform::Texture2D> artwork;
    // Part k in the red channel as round(k * 255 / (parts - 1)), the "ColoringPart" encoding.
    std::shared_ptr<platform::Texture2D> mask;
};

DemoArtwork MakeDemoArtwork(int size = 128);

// The part shown at normalised picture coordinates (0..1, v upwards).
DemoPicturePart DemoPicturePartAt(float u, float v);

inline constexpr std::string_view DemoArtworkFile = "artwork.png";
inline constexpr std::string_view DemoMaskFile = "mask.png";

}  // namespace skrivo

#pragma once
// Bakes the masks of every colouring part of a picture template and writes them back: the
// mask PNGs the parts name, and into the template the parts' mask-part counts, their aim
// points ("part_k" objects) and the bake settings (a BakeMaterial beside each part, which
// the next bake starts from). Nothing is written unless every part bakes.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "colouring/bake_material.h"

namespace skrivo {

struct MaskBakeOptions {
    // Unset: what the part's BakeMaterial in the template says, else its MaskParts.
    std::optional<int32_t> parts;
    std::optional<BakeMaterial::MaskType> layout;
    std::optional<float> accuracy;
};

// Prints "Create points {0} / {1}" as points are made. False, with the reason logged, when
// the template cannot be had or a part does not bake.
bool BakePictureMasks(const std::filesystem::path& assetsFolder, std::string_view picture,
                      const MaskBakeOptions& options, std::ostream& out);

}  // namespace skrivo

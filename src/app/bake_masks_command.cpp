/*
 * Turns the words after `bake-masks` into a template name and a MaskBakeOptions, then finds the
 * assets folder and hands all three to BakePictureMasks. Command-line mistakes are answered with 2
 * before the folder is looked for, so a result of 1 means the folder was not found or the baking
 * failed.
 */
#include "app/bake_masks_command.h"

#include <charconv>
#include <string>

#include "colouring/picture_mask_baker.h"
#include "platform/assets/assets_folder.h"

namespace skrivo {

namespace {

constexpr const char* Usage =
    "usage: skrivo bake-masks TEMPLATE [--parts N] [--layout "
    "horizontal|vertical|horizontal-blocks|vertical-blocks|sectors]"
    " [--accuracy PIXELS]\n";

std::optional<BakeMaterial::MaskType> LayoutOf(std::string_view text) {
    using T = BakeMaterial::MaskType;
    if (text == "horizontal") return T::Horizontal;
    if (text == "vertical") return T::Vertical;
    if (text == "horizontal-blocks") return T::HorizontalBlocks;
    if (text == "vertical-blocks") return T::VerticalBlocks;
    if (text == "sectors") return T::Sectors;
    return std::nullopt;
}

}  // namespace

int RunBakeMasksCommand(std::span<const std::string_view> args, const AppEnvironment& environment,
                        std::ostream& out, std::ostream& err) {
    std::string_view picture;
    MaskBakeOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // An option given last, with no value after it, matches none of the option branches and is
        // reported as unexpected.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--parts" && hasValue) {
            const std::string_view v = args[++i];
            int32_t parts = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), parts);
            // from_chars stops at the first character it cannot use, so the end is checked too:
            // "12x" reads as 12 but is refused because the x is left over. A number too large for
            // int32_t comes back in ec.
            if (ec != std::errc() || end != v.data() + v.size() || parts < 1) {
                err << "skrivo bake-masks: --parts wants a whole number from 1, not '" << v << "'\n" << Usage;
                return 2;
            }
            options.parts = parts;
        } else if (arg == "--layout" && hasValue) {
            options.layout = LayoutOf(args[++i]);
            if (!options.layout) {
                err << "skrivo bake-masks: unknown layout '" << args[i] << "'\n" << Usage;
                return 2;
            }
        } else if (arg == "--accuracy" && hasValue) {
            // strtof needs a terminated string, which a string_view does not promise, hence the
            // copy.
            const std::string v(args[++i]);
            char* end = nullptr;
            const float accuracy = std::strtof(v.c_str(), &end);
            // Written as a negated comparison so that "nan" is refused along with zero and
            // negative numbers. An empty value converts to 0 and fails here as well.
            if (end != v.c_str() + v.size() || !(accuracy > 0.0f)) {
                err << "skrivo bake-masks: --accuracy wants a positive number of pixels, not '" << v << "'\n"
                    << Usage;
                return 2;
            }
            options.accuracy = accuracy;
        } else if (picture.empty() && !arg.starts_with("--")) {
            // Only the first bare word becomes the template; a second one falls through to the
            // error below.
            picture = arg;
        } else {
            err << "skrivo bake-masks: unexpected '" << arg << "'\n" << Usage;
            return 2;
        }
    }
    if (picture.empty()) {
        err << Usage;
        return 2;
    }
    auto folder = environment.FindAssets(err, "skrivo bake-masks");
    if (!folder) return 1;
    return BakePictureMasks(*folder, picture, options, out) ? 0 : 1;
}

}  // namespace skrivo

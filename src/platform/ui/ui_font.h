#pragma once
// A TrueType font for interface texts: the font file's bytes and the atlases made from
// them, one per size tier, each built the first time a text needs it. A text drawn at a
// given pixel height uses the smallest tier at least about that high (the largest one for
// anything bigger), so small and large texts both stay sharp without one huge texture.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/font_atlas.h"

namespace platform {

class UiFont {
public:
    static constexpr std::array<float, 2> kTiers{32.0f, 64.0f};

    // Null (with a logged error) when the bytes are not a usable font.
    static std::shared_ptr<UiFont> FromBytes(std::vector<uint8_t> ttf, std::string name);
    static std::shared_ptr<UiFont> LoadFromFile(const std::filesystem::path& path);
    // DejaVu Sans from the game's assets (SKRIVO_ASSETS, else assets/ under the working
    // folder), else from the system's fonts; loaded once. Null when none is found.
    static std::shared_ptr<UiFont> Default();
    // The files Default() tries, in order, those that exist; the one search of the program
    // for the interface font (the debug console uses it too).
    static std::vector<std::filesystem::path> DefaultFileCandidates();

    const std::string& Name() const { return m_name; }
    // The atlas to draw text `pixelHeight` pixels high with.
    const FontAtlas& AtlasFor(float pixelHeight);

private:
    UiFont() = default;

    std::string m_name;
    std::vector<uint8_t> m_ttf;
    std::array<std::shared_ptr<FontAtlas>, kTiers.size()> m_atlases;
};

}  // namespace platform

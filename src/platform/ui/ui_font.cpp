/*
 * Turns TrueType bytes into a font with one glyph atlas per size tier. Default tries the candidate
 * paths through LoadFromFile, which hands the bytes to FromBytes, and that builds tier 0 before it
 * returns a font. AtlasFor relies on this filled first slot as its fallback and builds the larger
 * tier from the kept bytes.
 */
#include "platform/ui/ui_font.h"

#include <cstdlib>
#include <mutex>

#include "platform/core/file_read.h"
#include "platform/core/log.h"

namespace platform {

std::shared_ptr<UiFont> UiFont::FromBytes(std::vector<uint8_t> ttf, std::string name) {
    std::shared_ptr<UiFont> font(new UiFont());
    font->m_name = std::move(name);
    font->m_atlases[0] = FontAtlas::Build(ttf, kTiers[0], DefaultFontCharacters());
    if (!font->m_atlases[0]) {
        Log::Error("Font {0} could not be used for interface texts.", font->m_name);
        return nullptr;
    }
    // Moved only now, because the build above reads the bytes; later tiers are built from them.
    font->m_ttf = std::move(ttf);
    return font;
}

std::shared_ptr<UiFont> UiFont::LoadFromFile(const std::filesystem::path& path) {
    auto bytes = ReadFile(path, FileCap::kFont, "Font file");
    if (!bytes) return nullptr;
    return FromBytes(std::vector<uint8_t>(bytes->begin(), bytes->end()), path.filename().string());
}

std::vector<std::filesystem::path> UiFont::DefaultFileCandidates() {
    std::vector<std::filesystem::path> candidates;
    if (const char* assets = std::getenv("SKRIVO_ASSETS"); assets != nullptr && *assets != '\0')
        candidates.push_back(std::filesystem::path(assets) / "fonts/DejaVuSans.ttf");
    candidates.push_back("assets/fonts/DejaVuSans.ttf");
    candidates.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // With the error code, a path that cannot be checked counts as absent instead of throwing.
    std::erase_if(candidates, [](const std::filesystem::path& path) {
        std::error_code ec;
        return !std::filesystem::is_regular_file(path, ec);
    });
    return candidates;
}

std::shared_ptr<UiFont> UiFont::Default() {
    static std::once_flag once;
    static std::shared_ptr<UiFont> font;
    // Runs once even when it finds nothing: the null result stays, with no second search or log
    // entry.
    std::call_once(once, [] {
        for (const auto& path : DefaultFileCandidates()) {
            font = LoadFromFile(path);
            if (font) return;
        }
        Log::Error("No font for interface texts: DejaVuSans.ttf is in neither the assets nor the system fonts.");
    });
    return font;
}

const FontAtlas& UiFont::AtlasFor(float pixelHeight) {
    // Heights above every limit keep this last tier. The limits are 36.8 and 73.6, so 36 takes
    // tier 32, 40 takes tier 64, and so does 100.
    size_t tier = kTiers.size() - 1;
    for (size_t i = 0; i < kTiers.size(); ++i) {
        // A little enlargement looks better than the next tier's much larger texture.
        if (pixelHeight <= kTiers[i] * 1.15f) {
            tier = i;
            break;
        }
    }
    if (!m_atlases[tier]) {
        m_atlases[tier] = FontAtlas::Build(m_ttf, kTiers[tier], DefaultFontCharacters());
        if (!m_atlases[tier]) return *m_atlases[0];  // the bytes built once already; keep the small one
    }
    return *m_atlases[tier];
}

}  // namespace platform

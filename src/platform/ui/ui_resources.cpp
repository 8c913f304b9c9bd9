/*
 * Keeps sprites and fonts in maps and works out texture regions; adding and finding both pass keys
 * through KeyOf, so spellings that normalise alike share one entry.
 */
#include "platform/ui/ui_resources.h"

#include "platform/templates/asset_ref.h"

namespace platform {

namespace {

std::string KeyOf(std::string_view key) {
    return AssetRef::IsValidKey(key) ? AssetRef::Normalised(key) : std::string(key);
}

}  // namespace

Rect Sprite::PixelRect() const {
    if (!texture) return {};
    // A rect without a positive width and height stands for the whole texture.
    if (rect.width > 0 && rect.height > 0) return rect;
    return {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

Rect Sprite::Uv() const {
    if (!texture) return {0, 0, 1, 1};
    Rect r = PixelRect();
    auto w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // In a 256 by 128 texture, the rect {64, 32, 64, 32} gives {0.25, 0.25, 0.25, 0.25}.
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

void UiResources::AddSprite(std::string_view key, Sprite sprite) { m_sprites[KeyOf(key)] = std::move(sprite); }

const Sprite* UiResources::FindSprite(std::string_view key) const {
    // The returned pointer leads into the map: adding other keys leaves it valid, and adding this
    // key again changes the sprite behind it.
    auto it = m_sprites.find(KeyOf(key));
    return it != m_sprites.end() ? &it->second : nullptr;
}

void UiResources::AddFont(std::string_view key, std::shared_ptr<UiFont> font) { m_fonts[KeyOf(key)] = std::move(font); }

std::shared_ptr<UiFont> UiResources::FindFont(std::string_view key) const {
    auto it = m_fonts.find(KeyOf(key));
    return it != m_fonts.end() ? it->second : nullptr;
}

std::shared_ptr<UiFont> UiResources::DefaultFont() const { return m_defaultFont ? m_defaultFont : UiFont::Default(); }

}  // namespace platform

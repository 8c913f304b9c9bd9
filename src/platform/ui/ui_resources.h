#pragma once
// The pictures and fonts that interface templates name by address key, loaded beforehand
// by whoever owns the assets (a loading screen) and bound in the dependency-injection
// container. Images and texts made from templates look their keys up here when injected.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/sprite.h"
#include "platform/ui/ui_font.h"

namespace platform {

class UiResources {
public:
    // Keys are address keys (32 hexadecimal digits, any case) or plain names.
    void AddSprite(std::string_view key, Sprite sprite);
    const Sprite* FindSprite(std::string_view key) const;
    void AddFont(std::string_view key, std::shared_ptr<UiFont> font);
    std::shared_ptr<UiFont> FindFont(std::string_view key) const;

    // For texts that name no font: the one set here, else UiFont::Default().
    std::shared_ptr<UiFont> DefaultFont() const;
    void SetDefaultFont(std::shared_ptr<UiFont> font) { m_defaultFont = std::move(font); }

private:
    std::map<std::string, Sprite, std::less<>> m_sprites;
    std::map<std::string, std::shared_ptr<UiFont>, std::less<>> m_fonts;
    std::shared_ptr<UiFont> m_defaultFont;
};

}  // namespace platform

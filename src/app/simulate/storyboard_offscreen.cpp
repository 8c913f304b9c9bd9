/*
 * Draws the world offscreen into numbered PNG files, listing a picture only after it is saved, so
 * a failed one leaves its number to the next.
 */
#include <system_error>

#include "app/simulate/storyboard.h"
#include "platform/backends/desktop/gl/offscreen_renderer.h"
#include "platform/core/format.h"

namespace skrivo {

bool Storyboard::Available(std::string& why) {
    std::error_code code;
    std::filesystem::create_directories(m_folder, code);
    if (code) {
        why = platform::Format("cannot make the folder '{0}': {1}", m_folder.string(), code.message());
        return false;
    }
    return platform::OffscreenRenderer::Shared(&why) != nullptr;
}

bool Storyboard::Take(platform::World& world, std::string_view name) {
    std::string file = platform::Format("{0}-{1}.png", m_pictures.size() + 1, name);
    // Pads the number to four digits: "7-Shop.png" has its dash at 1 and gets three zeros. The min
    // stops the unsigned subtraction wrapping from 10000 on.
    file.insert(0, 4 - std::min<size_t>(4, file.find('-')), '0');
    const std::filesystem::path path = m_folder / file;
    auto image = platform::RenderOffscreen(world, Width, Height);
    if (!image || !image->SavePng(path)) return false;
    m_pictures.push_back(path);
    return true;
}

}  // namespace skrivo

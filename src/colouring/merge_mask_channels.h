#pragma once
// Authoring utility: packs three single-channel masks into one texture, one channel each, so
// that three pictures can share a mask texture and each ColoringPart selects its channel with
// its ColoringChannelMask.
#include <filesystem>
#include <memory>

namespace platform {
class Texture2D;
}  // namespace platform

namespace skrivo {

class MergeMaskChannels {
public:
    MergeMaskChannels(std::shared_ptr<const platform::Texture2D> r,
                      std::shared_ptr<const platform::Texture2D> g,
                      std::shared_ptr<const platform::Texture2D> b,
                      std::shared_ptr<platform::Texture2D> result)
        : m_r(std::move(r)), m_g(std::move(g)), m_b(std::move(b)), m_result(std::move(result)) {}

    // Writes (red of m_r, green of m_g, blue of m_b, alpha 1) into every texel of m_result,
    // applies it and saves it as a PNG to `file`. False, with one logged error and nothing
    // written, when a texture is missing or a source's size differs from the result's.
    bool Merge(const std::filesystem::path& file);

private:
    std::shared_ptr<const platform::Texture2D> m_r;
    std::shared_ptr<const platform::Texture2D> m_g;
    std::shared_ptr<const platform::Texture2D> m_b;
    std::shared_ptr<platform::Texture2D> m_result;
};

}  // namespace skrivo

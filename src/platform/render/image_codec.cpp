// The one place where the stb image coders are compiled.

#include <cstring>

#include "platform/render/texture.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

namespace {
constexpr int kMaxSide = 8192;

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> EncodePngRgba(int width, int height, const uint8_t* rgbaBottomUp) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !rgbaBottomUp) return out;
    int stride = width * 4;
    // A negative stride from the last row writes the image top row first without a copy.
    const uint8_t* lastRow = rgbaBottomUp + static_cast<size_t>(height - 1) * static_cast<size_t>(stride);
    if (!stbi_write_png_to_func(AppendBytes, &out, width, height, 4, lastRow, -stride)) out.clear();
    return out;
}

bool DecodeImageRgba(std::span<const uint8_t> fileBytes, int& width, int& height,
                     std::vector<uint8_t>& rgba) {
    if (fileBytes.empty() || fileBytes.size() > static_cast<size_t>(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    int length = static_cast<int>(fileBytes.size());
    if (!stbi_info_from_memory(fileBytes.data(), length, &w, &h, &channels)) return false;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    stbi_uc* pixels = stbi_load_from_memory(fileBytes.data(), length, &w, &h, &channels, 4);
    if (!pixels) return false;
    size_t stride = static_cast<size_t>(w) * 4;
    rgba.resize(stride * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(h - 1 - y) * stride,
                    pixels + static_cast<size_t>(y) * stride, stride);
    stbi_image_free(pixels);
    width = w;
    height = h;
    return true;
}

}  // namespace platform

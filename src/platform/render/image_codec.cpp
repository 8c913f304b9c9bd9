// The one place where the stb image coders are compiled.

#include <array>
#include <cstdint>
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
// Bounds both sides for encoding, decoding and size reading. At this limit an RGBA image takes
// 8192 * 8192 * 4 = 268435456 bytes, which still fits an int.
constexpr int kMaxSide = 8192;

uint32_t ReadBigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The CRC-32 that PNG chunks carry (polynomial 0xEDB88320), over the chunk's type and data.
uint32_t ChunkCrc(const uint8_t* data, size_t size) {
    // Built once, on the first call: each entry is the CRC remainder of one byte value, so the
    // loop below handles a byte per step instead of a bit.
    static const auto table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Write callback for stb, which may deliver the file in several pieces; context is the output
// vector passed to stbi_write_png_to_func.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

// Returns an empty vector for bad dimensions, null pixels or a failed write. Otherwise
// rgbaBottomUp must hold width * height * 4 bytes, without row padding.
std::vector<uint8_t> EncodePngRgba(int width, int height, const uint8_t* rgbaBottomUp) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !rgbaBottomUp) return out;
    // For a 2 by 3 image the stride is 8, so writing starts at offset 16 and steps through 16, 8
    // and 0.
    int stride = width * 4;
    // A negative stride from the last row writes the image top row first without a copy.
    const uint8_t* lastRow = rgbaBottomUp + static_cast<size_t>(height - 1) * static_cast<size_t>(stride);
    if (!stbi_write_png_to_func(AppendBytes, &out, width, height, 4, lastRow, -stride)) out.clear();
    return out;
}

// Decodes to four channels and stores the bottom row first, the layout that EncodePngRgba takes.
// width, height and rgba are left unchanged when it returns false.
bool DecodeImageRgba(std::span<const uint8_t> fileBytes, int& width, int& height,
                     std::vector<uint8_t>& rgba) {
    if (fileBytes.empty() || fileBytes.size() > static_cast<size_t>(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    int length = static_cast<int>(fileBytes.size());
    // Reads the dimensions first, so an oversized image is refused before its pixels are decoded
    // and allocated.
    if (!stbi_info_from_memory(fileBytes.data(), length, &w, &h, &channels)) return false;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    stbi_uc* pixels = stbi_load_from_memory(fileBytes.data(), length, &w, &h, &channels, 4);
    if (!pixels) return false;
    size_t stride = static_cast<size_t>(w) * 4;
    rgba.resize(stride * static_cast<size_t>(h));
    // stb delivers the top row first; copying row y to h - 1 - y turns the image over.
    for (int y = 0; y < h; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(h - 1 - y) * stride,
                    pixels + static_cast<size_t>(y) * stride, stride);
    stbi_image_free(pixels);
    width = w;
    height = h;
    return true;
}

// Walks the chunks and checks their structure and checksums without decompressing pixels, so true
// does not prove that the image data decodes. The outputs are written only on success.
bool ReadPngSize(std::span<const uint8_t> fileBytes, int& width, int& height) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (fileBytes.size() < sizeof(kSignature) || std::memcmp(fileBytes.data(), kSignature, 8) != 0)
        return false;
    size_t at = sizeof(kSignature);
    bool first = true, sawData = false;
    int w = 0, h = 0;
    // A chunk takes 12 bytes besides its data: 4 each for length, type and CRC.
    while (at + 12 <= fileBytes.size()) {
        const uint8_t* chunk = fileBytes.data() + at;
        const size_t length = ReadBigEndian32(chunk);
        // The loop condition keeps this subtraction from wrapping. Comparing this way also avoids
        // adding an untested length to at.
        if (length > fileBytes.size() - at - 12) return false;
        const uint8_t* type = chunk + 4;
        // The stored CRC follows the data and covers type and data, but not the length field.
        if (ReadBigEndian32(type + 4 + length) != ChunkCrc(type, 4 + length)) return false;
        const bool header = std::memcmp(type, "IHDR", 4) == 0;
        // IHDR must be the first chunk and must not appear again.
        if (first != header) return false;
        if (header) {
            // IHDR data is 13 bytes, with width in the first four and height in the next four.
            if (length < 13) return false;
            const uint32_t fileWidth = ReadBigEndian32(type + 4), fileHeight = ReadBigEndian32(type + 8);
            if (fileWidth == 0 || fileHeight == 0 || fileWidth > kMaxSide || fileHeight > kMaxSide)
                return false;
            w = static_cast<int>(fileWidth);
            h = static_cast<int>(fileHeight);
        }
        first = false;
        sawData = sawData || std::memcmp(type, "IDAT", 4) == 0;
        at += 12 + length;
        // IEND finishes the walk, so bytes after it are not examined. At least one IDAT must have
        // come before.
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (!sawData) return false;
            width = w;
            height = h;
            return true;
        }
    }
    // The data ran out before an IEND chunk, as in a truncated file.
    return false;
}

}  // namespace platform

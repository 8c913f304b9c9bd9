/*
 * Keeps an image's RGBA8 pixels on the CPU and moves them between decoded storage, PNG bytes and
 * disk. A texture is in one of three states: pixels only, file plus decoded pixels, or file alone
 * with m_pixels empty. Reads go through Pixels(), which decodes a waiting file; single-pixel
 * writes also decode but then drop the file, while whole-image writes drop it undecoded. m_decoded
 * may be false only while m_encoded is set, since DecodePending() dereferences it unchecked. Pixel
 * writes leave m_version alone until Apply(), whereas loading, assignment and the filter and wrap
 * setters raise it themselves.
 */
#include "platform/render/texture.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/core/file_read.h"
#include "platform/core/log.h"

namespace platform {

namespace {
// Counts up across all textures, so each constructed texture, copies included, gets its own id;
// atomic because textures may be created on several threads.
std::atomic<uint64_t> g_nextTextureId{1};

// Clamps before scaling, so out-of-range colours saturate instead of wrapping, and rounds to
// nearest: 0.5 gives 127.5, stored as 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}
}  // namespace

Color32 Color32::FromColor(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The pixel count uses the clamped members, not the arguments. That relies on m_width and m_height
// being declared before m_pixels, because members initialise in declaration order.
Texture2D::Texture2D(int width, int height, Color fill)
    : m_id(g_nextTextureId++),
      m_width(std::max(1, width)),
      m_height(std::max(1, height)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), Color32::FromColor(fill)) {}

// A copy takes a new id and starts at version 1. A file still waiting is shared through the
// pointer, not decoded, so copy and source each decode it when first read.
Texture2D::Texture2D(const Texture2D& other)
    : m_name(other.m_name),
      m_id(g_nextTextureId++),
      m_width(other.m_width),
      m_height(other.m_height),
      m_filter(other.m_filter),
      m_wrap(other.m_wrap),
      m_pixels(other.m_pixels),
      m_encoded(other.m_encoded),
      m_decoded(other.m_decoded) {}

// Keeps this texture's own id and raises its version instead, so whoever tracks the pair sees the
// same texture with new content.
Texture2D& Texture2D::operator=(const Texture2D& other) {
    if (this == &other) return *this;
    m_name = other.m_name;
    m_width = other.m_width;
    m_height = other.m_height;
    m_filter = other.m_filter;
    m_wrap = other.m_wrap;
    m_pixels = other.m_pixels;
    m_encoded = other.m_encoded;
    m_decoded = other.m_decoded;
    ++m_version;
    return *this;
}

int Texture2D::WrapX(int x) const {
    // In C++ the remainder of a negative number is negative, hence the added width: for width 4, x
    // = -1 gives -1, then 3, the last column.
    if (m_wrap == WrapMode::Repeat) return ((x % m_width) + m_width) % m_width;
    return std::clamp(x, 0, m_width - 1);
}

int Texture2D::WrapY(int y) const {
    if (m_wrap == WrapMode::Repeat) return ((y % m_height) + m_height) % m_height;
    return std::clamp(y, 0, m_height - 1);
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    return Pixels()[static_cast<size_t>(WrapY(y)) * static_cast<size_t>(m_width) +
                    static_cast<size_t>(WrapX(x))];
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    // Tested before WritablePixels(), so an ignored write neither decodes a waiting file nor drops
    // it.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    WritablePixels()[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = color;
}

void Texture2D::SetPixel(int x, int y, Color color) {
    SetPixel32(x, y, Color32::FromColor(color));
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    const std::vector<Color32>& pixels = Pixels();
    out.reserve(pixels.size());
    for (Color32 p : pixels) out.push_back(p.ToColor());
    return out;
}

bool Texture2D::SetPixels(std::span<const Color> pixels) {
    // On success this has already dropped the file and sized m_pixels to match, so the loop can
    // index it directly.
    if (!CanReplacePixels(pixels.size())) return false;
    for (size_t i = 0; i < pixels.size(); ++i) m_pixels[i] = Color32::FromColor(pixels[i]);
    return true;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    if (!CanReplacePixels(pixels.size())) return false;
    std::copy(pixels.begin(), pixels.end(), m_pixels.begin());
    return true;
}

void Texture2D::Fill(Color color) {
    // Every pixel is replaced: a file still waiting to be decoded is not needed any more.
    ReplaceAllPixels();
    std::fill(m_pixels.begin(), m_pixels.end(), Color32::FromColor(color));
}

// For width 4, u = 0.5 gives x = 1.5, an even blend of texels 1 and 2. At u = 0, x = -0.5 gives
// texels -1 and 0, which the wrap mode turns into texel 0 twice (Clamp) or texels 3 and 0
// (Repeat).
Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres sit at half-texel offsets, as on the GPU.
    float x = u * static_cast<float>(m_width) - 0.5f;
    float y = v * static_cast<float>(m_height) - 0.5f;
    // Floor rather than a plain cast, which would round -0.5 towards zero and make the blend
    // weight negative.
    float fx = std::floor(x), fy = std::floor(y);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    Color c00 = GetPixel(x0, y0), c10 = GetPixel(x0 + 1, y0);
    Color c01 = GetPixel(x0, y0 + 1), c11 = GetPixel(x0 + 1, y0 + 1);
    return Color::Lerp(Color::Lerp(c00, c10, tx), Color::Lerp(c01, c11, tx), ty);
}

std::vector<uint8_t> Texture2D::EncodeToPng() const {
    return EncodePngRgba(m_width, m_height, Data());
}

bool Texture2D::LoadImage(std::span<const uint8_t> fileBytes) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Decodes into locals, so a failure leaves size, pixels and file as they were.
    if (!DecodeImageRgba(fileBytes, w, h, rgba)) {
        Log::Error("Texture '{0}': the data is not a readable PNG image.", m_name);
        return false;
    }
    m_width = w;
    m_height = h;
    m_encoded.reset();
    m_decoded = true;
    m_pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::memcpy(m_pixels.data(), rgba.data(), rgba.size());
    ++m_version;
    return true;
}

bool Texture2D::LoadImageOnFirstUse(std::string fileBytes) {
    int w = 0, h = 0;
    // The size check reads fileBytes in place, so it has to come before the string is moved into
    // m_encoded.
    if (!ReadPngSize({reinterpret_cast<const uint8_t*>(fileBytes.data()), fileBytes.size()}, w, h)) {
        Log::Error("Texture '{0}': the data is not a readable PNG image.", m_name);
        return false;
    }
    m_width = w;
    m_height = h;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<Color32>().swap(m_pixels);
    m_encoded = std::make_shared<const std::string>(std::move(fileBytes));
    m_decoded = false;
    ++m_version;
    return true;
}

void Texture2D::ReleaseDecodedPixels() {
    // Without the file the pixels are the only copy, and without decoded pixels there is nothing
    // to free. The version stays, as the image is unchanged, but pointers from Data() end here.
    if (!m_encoded || !m_decoded) return;
    std::vector<Color32>().swap(m_pixels);
    m_decoded = false;
}

// Const because reads trigger it; it changes only mutable members. The flag is set on the failing
// path too, so a bad file is logged once.
void Texture2D::DecodePending() const {
    m_decoded = true;
    const size_t count = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!DecodeImageRgba({reinterpret_cast<const uint8_t*>(m_encoded->data()), m_encoded->size()}, w, h,
                         rgba) ||
        w != m_width || h != m_height) {
        // The clear pixels are the texture's own now: the file is not tried again.
        Log::Error("Texture '{0}': the PNG image cannot be decoded; it reads as clear pixels.", m_name);
        m_encoded.reset();
        m_pixels.assign(count, Color32::FromColor(Color::Clear()));
        return;
    }
    m_pixels.resize(count);
    std::memcpy(m_pixels.data(), rgba.data(), rgba.size());
}

// More than a test: a true result means the file is gone and m_pixels holds width * height entries
// for the caller to overwrite. A wrong count changes nothing.
bool Texture2D::CanReplacePixels(size_t count) {
    if (count != static_cast<size_t>(m_width) * static_cast<size_t>(m_height)) {
        Log::Error("Texture '{0}': {1} pixels given for a {2}x{3} texture; nothing written.", m_name, count,
                   m_width, m_height);
        return false;
    }
    ReplaceAllPixels();
    return true;
}

void Texture2D::ReplaceAllPixels() {
    m_encoded.reset();
    // Decoded pixels already have the full count; only a waiting texture has an empty vector to
    // size.
    if (m_decoded) return;
    m_decoded = true;
    m_pixels.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
}

bool Texture2D::SavePng(const std::filesystem::path& path) const {
    // Encodes before opening the path, so a failed encode does not truncate a file already there.
    std::vector<uint8_t> png = EncodeToPng();
    if (png.empty()) {
        Log::Error("Texture '{0}': PNG encoding failed.", m_name);
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A stream that failed to open stays failed through write(), so this one test covers both
    // cases.
    if (!file) {
        Log::Error("Texture '{0}': cannot write '{1}'.", m_name, path.string());
        return false;
    }
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::filesystem::path& path) {
    auto read = ReadFile(path, FileCap::kAsset, "Texture file");
    if (!read) return nullptr;
    std::vector<uint8_t> bytes(read->begin(), read->end());
    auto texture = std::make_shared<Texture2D>(1, 1);
    // Named before loading so that a decode error carries the name: "art/brick.png" becomes
    // "brick". The 1x1 size is only a placeholder that LoadImage() replaces.
    texture->SetName(path.stem().string());
    if (!texture->LoadImage(bytes)) return nullptr;
    return texture;
}

}  // namespace platform

#pragma once
// A readable and writable RGBA8 texture. Pixel (0, 0) is the bottom-left corner, rows run
// upwards (as the GPU samples them); PNG files are written and read top row first, so the
// conversion flips. Changes reach the GPU after Apply().
//
// A texture can also hold a PNG file still encoded (LoadImageOnFirstUse): its size is known
// at once, and the pixels are decoded the first time anything reads or writes them (the CPU
// or the upload to the GPU). A headless run whose artwork is never drawn never pays for it.
// Until its pixels are written, such a texture keeps the file and can let its decoded pixels
// go again (ReleaseDecodedPixels) when the objects that read them are gone.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 FromColor(Color c);
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture2D {
public:
    // A width x height texture filled with `fill`; sizes below 1 become 1.
    Texture2D(int width, int height, Color fill = Color::Clear());
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D& other);

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    uint64_t Id() const { return m_id; }
    // Increases with every Apply(); the GPU copy is refreshed when it changes.
    uint64_t Version() const { return m_version; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    FilterMode GetFilterMode() const { return m_filter; }
    void SetFilterMode(FilterMode mode) {
        m_filter = mode;
        ++m_version;
    }
    WrapMode GetWrapMode() const { return m_wrap; }
    void SetWrapMode(WrapMode mode) {
        m_wrap = mode;
        ++m_version;
    }

    // Coordinates outside the texture are clamped or wrapped by the wrap mode.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    // Writes outside the texture are ignored.
    void SetPixel(int x, int y, Color color);
    void SetPixel32(int x, int y, Color32 color);
    // Row by row from the bottom, width * height entries.
    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32() const { return Pixels(); }
    // Returns false (and logs) when the count is not width * height.
    bool SetPixels(std::span<const Color> pixels);
    bool SetPixels32(std::span<const Color32> pixels);
    void Fill(Color color);
    // Bilinear sample at normalised coordinates (0..1 across the texture), honouring the wrap mode.
    Color GetPixelBilinear(float u, float v) const;

    void Apply() { ++m_version; }

    // Raw RGBA bytes, bottom row first.
    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(Pixels().data()); }

    std::vector<uint8_t> EncodeToPng() const;
    // Replaces size and pixels with the decoded image; false (texture unchanged) on bad data.
    bool LoadImage(std::span<const uint8_t> fileBytes);
    // Takes the size from the PNG file and keeps the file to decode on first use; false
    // (texture unchanged) when the file is not a well-formed PNG. A file that passes the check
    // but still fails to decode later is logged and reads as clear pixels.
    bool LoadImageOnFirstUse(std::string fileBytes);
    // True while the pixels wait in the encoded file.
    bool IsDecodePending() const { return !m_decoded; }
    // Frees the decoded pixels of a texture that still holds its unchanged file; the next
    // read decodes the file again. Does nothing to any other texture.
    void ReleaseDecodedPixels();
    bool SavePng(const std::filesystem::path& path) const;
    // Null (and a logged error) when the file is missing or not an image.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::filesystem::path& path);

private:
    // The pixels, decoded first when they wait in the encoded file.
    const std::vector<Color32>& Pixels() const {
        if (!m_decoded) DecodePending();
        return m_pixels;
    }
    // The same for a change: the pixels are the texture's own from then on.
    std::vector<Color32>& WritablePixels() {
        if (!m_decoded) DecodePending();
        m_encoded.reset();
        return m_pixels;
    }
    void DecodePending() const;
    // Checks a whole-texture write's pixel count (logged when wrong) and readies the storage.
    bool CanReplacePixels(size_t count);
    // Drops the file (undecoded if it still waits), for a write that replaces every pixel.
    void ReplaceAllPixels();
    int WrapX(int x) const;
    int WrapY(int y) const;

    std::string m_name;
    uint64_t m_id;
    uint64_t m_version = 1;
    int m_width;
    int m_height;
    FilterMode m_filter = FilterMode::Bilinear;
    WrapMode m_wrap = WrapMode::Clamp;
    // Mutable because reading a texture whose file is still encoded decodes it.
    mutable std::vector<Color32> m_pixels;
    // The PNG file while the pixels are exactly its image; false m_decoded: not decoded yet.
    mutable std::shared_ptr<const std::string> m_encoded;
    mutable bool m_decoded = true;
};

// PNG coding of raw RGBA8 images held bottom row first (decoding reads any PNG, any channel
// count, into RGBA8). Empty result / false on failure; images above 8192 on a side are refused.
std::vector<uint8_t> EncodePngRgba(int width, int height, const uint8_t* rgbaBottomUp);
bool DecodeImageRgba(std::span<const uint8_t> fileBytes, int& width, int& height,
                     std::vector<uint8_t>& rgbaBottomUp);
// The size of a PNG file, after checking its structure without decoding the pixels: the
// signature, a header chunk first, every chunk inside the file with a matching checksum,
// image data, and the end chunk last. False on any fault.
bool ReadPngSize(std::span<const uint8_t> fileBytes, int& width, int& height);

}  // namespace platform

/*
 * Checks how textures store, encode, decode and sample their pixels. Pattern makes images whose
 * pixels can be told apart, and the tests send them through PNG data or files and compare them
 * with the source. An image can be decoded at once or on first use; in the second case the file's
 * bytes are kept, and the texture counts as pending until its pixels are needed. Bad input must
 * leave the old pixels in place and log one error.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/texture.h"

namespace platform {
namespace {

// Each channel depends on the position in its own way, so swapped axes, flipped rows or mixed
// channels show up. In a 5 x 3 image pixel (4, 2) is {160, 60, 60, 247}, so alpha is tested as
// well.
Texture2D Pattern(int w, int h) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel32(x, y,
                         {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 30),
                          static_cast<uint8_t>((x + y) * 10), static_cast<uint8_t>(255 - x * y)});
    return t;
}

TEST(Texture2D, PngRoundTripKeepsEveryPixelAndTheOrientation) {
    Texture2D source = Pattern(5, 3);
    std::vector<uint8_t> png = source.EncodeToPng();
    ASSERT_GT(png.size(), 8u);
    // The second byte of the PNG signature is the letter P.
    EXPECT_EQ(png[1], 'P');

    // The target starts with another size, so loading has to resize it and not only fill it.
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(png));
    ASSERT_EQ(decoded.Width(), 5);
    ASSERT_EQ(decoded.Height(), 3);
    EXPECT_EQ(decoded.GetPixels32(), source.GetPixels32());
}

TEST(Texture2D, PngFilesAreReadTopRowFirst) {
    // A 1x2 image written by another encoder: red on top, blue below.
    const std::vector<uint8_t> png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x99,
        0x81, 0xb6, 0x27, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
        0xcf, 0xc0, 0x00, 0x44, 0x0c, 0xff, 0xff, 0x03, 0x00, 0x11, 0xf8, 0x03, 0xfd, 0x75, 0x02,
        0x2e, 0x48, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    Texture2D t(1, 1);
    ASSERT_TRUE(t.LoadImage(png));
    // Row 0 is the bottom of a texture, while a PNG stores its top row first. Blue is last in the
    // file and so ends up at y = 0.
    EXPECT_EQ(t.GetPixel(0, 0), Color::Blue());
    EXPECT_EQ(t.GetPixel(0, 1), Color::Red());
    Texture2D again(1, 1);
    // Encoding must flip the rows back. A round trip alone would not notice if both directions
    // forgot to flip, which is why a foreign file is used first.
    ASSERT_TRUE(again.LoadImage(t.EncodeToPng()));
    EXPECT_EQ(again.GetPixel(0, 1), Color::Red());
}

TEST(Texture2D, BrokenImageDataLeavesTheTextureAsItWas) {
    Texture2D t = Pattern(2, 2);
    std::vector<uint8_t> png = t.EncodeToPng();
    // The cases are no data at all, bytes without a PNG signature, and a real file cut off after
    // 40 bytes.
    const std::vector<std::vector<uint8_t>> bad = {{}, {1, 2, 3, 4}, {png.begin(), png.begin() + 40}};
    for (const auto& bytes : bad) {
        LogCapture log;
        EXPECT_FALSE(t.LoadImage(bytes));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        // The expected pixels are made afresh, so the check does not depend on the texture that
        // the failed load was given.
        EXPECT_EQ(t.GetPixels32(), Pattern(2, 2).GetPixels32());
    }
    LogCapture log;
    EXPECT_EQ(Texture2D::LoadFromFile("no/such/file.png"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "no/such/file.png"));
}

// The length comes from the range, so zero bytes inside a PNG do not end the string early.
std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(Texture2D, AnImageDecodedOnFirstUseKnowsItsSizeAtOnceAndReadsLikeAnEagerOne) {
    Texture2D source = Pattern(5, 3);
    const std::vector<uint8_t> png = source.EncodeToPng();

    // Every way in to the pixels decodes them, and each sees the same image.
    const std::vector<std::function<void(Texture2D&)>> firstUses = {
        [&](Texture2D& t) { EXPECT_EQ(t.GetPixels32(), source.GetPixels32()); },
        [&](Texture2D& t) { EXPECT_EQ(t.GetPixel32(4, 2), source.GetPixel32(4, 2)); },
        [&](Texture2D& t) { EXPECT_EQ(std::memcmp(t.Data(), source.Data(), 5 * 3 * 4), 0); },
        [&](Texture2D& t) { EXPECT_EQ(t.EncodeToPng(), png); },
        [&](Texture2D& t) {
            t.SetPixel32(0, 0, {1, 2, 3, 4});
            EXPECT_EQ(t.GetPixel32(0, 0), (Color32{1, 2, 3, 4}));
            // A write to one pixel has to decode the image first. Otherwise the neighbours would
            // be lost or overwritten later by the decode.
            EXPECT_EQ(t.GetPixel32(1, 0), source.GetPixel32(1, 0));
        },
    };
    // Each way in gets a new texture, since only the first access triggers the decode.
    for (const auto& use : firstUses) {
        LogCapture log;
        Texture2D t(1, 1);
        const uint64_t version = t.Version();
        ASSERT_TRUE(t.LoadImageOnFirstUse(AsText(png)));
        EXPECT_TRUE(t.IsDecodePending());
        EXPECT_EQ(t.Width(), 5);
        EXPECT_EQ(t.Height(), 3);
        // The version rises when the image is loaded, not when it is decoded, so caches learn of
        // the new content at once.
        EXPECT_GT(t.Version(), version);
        use(t);
        EXPECT_FALSE(t.IsDecodePending());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }

    // A copy shares the file and decodes it on its own first use.
    Texture2D original(1, 1);
    ASSERT_TRUE(original.LoadImageOnFirstUse(AsText(png)));
    Texture2D copy = original;
    EXPECT_EQ(copy.GetPixels32(), source.GetPixels32());
    // Whether an image is decoded is kept for each texture: reading the copy does not decode the
    // original.
    EXPECT_TRUE(original.IsDecodePending());
    EXPECT_EQ(original.GetPixels32(), source.GetPixels32());

    // Decoded pixels of an unchanged file can go and come back; changed ones are kept.
    Texture2D released(1, 1);
    ASSERT_TRUE(released.LoadImageOnFirstUse(AsText(png)));
    // Releasing while the decode is still pending changes nothing.
    released.ReleaseDecodedPixels();
    EXPECT_TRUE(released.IsDecodePending());
    EXPECT_EQ(released.GetPixels32(), source.GetPixels32());
    released.ReleaseDecodedPixels();
    EXPECT_TRUE(released.IsDecodePending());
    EXPECT_EQ(released.GetPixel32(2, 1), source.GetPixel32(2, 1));
    // After this write the file no longer matches the pixels, so releasing them would lose the
    // change. They are kept.
    released.SetPixel32(2, 1, {9, 9, 9, 9});
    released.ReleaseDecodedPixels();
    EXPECT_FALSE(released.IsDecodePending());
    EXPECT_EQ(released.GetPixel32(2, 1), (Color32{9, 9, 9, 9}));
    // Pixels that came from no file could not be decoded again, so they stay too.
    Texture2D drawn = Pattern(2, 2);
    drawn.ReleaseDecodedPixels();
    EXPECT_EQ(drawn.GetPixels32(), Pattern(2, 2).GetPixels32());

    // Writes that replace every pixel drop the file undecoded; a wrong count writes nothing.
    LogCapture log;
    Texture2D filled(1, 1);
    ASSERT_TRUE(filled.LoadImageOnFirstUse(AsText(png)));
    // The old pixels are not needed when all of them are replaced, so no decode takes place.
    filled.Fill(Color::Red());
    EXPECT_FALSE(filled.IsDecodePending());
    EXPECT_EQ(filled.GetPixel32(3, 1), (Color32{255, 0, 0, 255}));
    ASSERT_TRUE(filled.LoadImageOnFirstUse(AsText(png)));
    // The image has 5 * 3 = 15 pixels and only 4 are given. The refusal comes before anything is
    // touched, so the file is still pending.
    EXPECT_FALSE(filled.SetPixels32(std::vector<Color32>(4)));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(filled.IsDecodePending());
    EXPECT_TRUE(filled.SetPixels32(std::vector<Color32>(15, Color32{0, 0, 255, 255})));
    EXPECT_EQ(filled.GetPixel32(4, 2), (Color32{0, 0, 255, 255}));
}

TEST(Texture2D, AFileThatIsNotAWellFormedPngIsRefusedBeforeDecoding) {
    const std::vector<uint8_t> png = Pattern(4, 4).EncodeToPng();
    // The value is combined with XOR, so any value but 0 is sure to change the byte.
    auto withByte = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = png;
        bytes[at] ^= value;
        return bytes;
    };
    // The image data sits after the 8-byte signature and the 25-byte header chunk.
    const size_t dataAt = 8 + 25 + 8;
    // The end chunk is 12 bytes long, which is what the fourth case cuts off. The last case
    // changes the low byte of the width from 4 to 5, which only the checksum can reveal.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> bad = {
        {"empty", {}},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"cut in the image data", {png.begin(), png.begin() + static_cast<long>(dataAt + 4)}},
        {"without its end chunk", {png.begin(), png.end() - 12}},
        {"a flipped byte in the image data", withByte(dataAt + 2, 0x40)},
        {"a flipped byte in the header", withByte(8 + 8 + 3, 0x01)},
    };
    for (const auto& [what, bytes] : bad) {
        SCOPED_TRACE(what);
        int w = 0, h = 0;
        // Even reading the size checks the whole file: damage in the image data is refused
        // although the header is sound.
        EXPECT_FALSE(ReadPngSize(bytes, w, h));
        LogCapture log;
        Texture2D t = Pattern(2, 2);
        EXPECT_FALSE(t.LoadImageOnFirstUse(AsText(bytes)));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        // A refused file is not kept, so no later read can run into it.
        EXPECT_FALSE(t.IsDecodePending());
        EXPECT_EQ(t.GetPixels32(), Pattern(2, 2).GetPixels32());
    }
    int w = 0, h = 0;
    EXPECT_TRUE(ReadPngSize(png, w, h));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);
}

// The PNG chunk checksum, to forge a file whose chunks are sound but whose data is not.
uint32_t Crc32(const uint8_t* data, size_t size) {
    // This is the CRC-32 that PNG uses: it starts with all bits set, takes each byte from its
    // lowest bit, and is inverted at the end. Empty input gives 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1u) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

TEST(Texture2D, AFileWhosePixelsCannotBeDecodedReadsAsClearWithOneLoggedError) {
    std::vector<uint8_t> png = Pattern(4, 4).EncodeToPng();
    // Garbles the compressed stream of the first image-data chunk and signs the chunk again.
    const size_t chunk = 8 + 25;
    // The length is a four-byte number with the highest byte first. The lower two bytes are enough
    // for an image of 4 x 4 pixels.
    const size_t length = (size_t{png[chunk + 2]} << 8) | png[chunk + 3];
    for (size_t i = 0; i < length; ++i) png[chunk + 8 + i] = 0xFF;
    // The checksum covers the type and the data but not the length, so it starts 4 bytes into the
    // chunk and spans 4 bytes more than the data.
    const uint32_t crc = Crc32(png.data() + chunk + 4, 4 + length);
    // PNG stores numbers with the highest byte first, so the shifts go 24, 16, 8, 0.
    for (int i = 0; i < 4; ++i)
        png[chunk + 8 + length + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));

    LogCapture log;
    Texture2D t(1, 1);
    t.SetName("Garbled");
    ASSERT_TRUE(t.LoadImageOnFirstUse(AsText(png)));
    // The chunks and checksums are sound, so loading succeeds. The fault only shows when the data
    // is decompressed.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(t.GetPixel32(2, 2), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(t.GetPixels32().size(), 16u);
    // Two reads give one error: the failed decode is not tried again, and the clear pixels stand
    // in at the full size of 16.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Garbled"));
}

TEST(Texture2D, SaveAndLoadFile) {
    auto path = std::filesystem::temp_directory_path() / "skrivo_texture_test.png";
    Texture2D t = Pattern(4, 4);
    ASSERT_TRUE(t.SavePng(path));
    auto loaded = Texture2D::LoadFromFile(path);
    ASSERT_NE(loaded, nullptr);
    // PNG loses nothing, so the pixels can be compared exactly.
    EXPECT_EQ(loaded->GetPixels32(), t.GetPixels32());
    std::filesystem::remove(path);
}

TEST(Texture2D, PixelAccessClampsOrWrapsAndIgnoresWritesOutside) {
    Texture2D t = Pattern(4, 2);
    // Without a wrap mode being set, positions outside go to the nearest edge: -3 becomes 0, and
    // (9, 5) becomes (3, 1).
    EXPECT_EQ(t.GetPixel32(-3, 0), t.GetPixel32(0, 0));
    EXPECT_EQ(t.GetPixel32(9, 5), t.GetPixel32(3, 1));
    t.SetWrapMode(WrapMode::Repeat);
    // Repeat has to handle negative positions, where the remainder operator would give -1 instead
    // of 3.
    EXPECT_EQ(t.GetPixel32(-1, 0), t.GetPixel32(3, 0));
    EXPECT_EQ(t.GetPixel32(5, 3), t.GetPixel32(1, 1));
    auto before = t.GetPixels32();
    // Column 4 is just outside. Writes do not wrap even in Repeat mode, or this would change
    // column 0.
    t.SetPixel(4, 0, Color::Red());
    t.SetPixel(0, -1, Color::Red());
    EXPECT_EQ(t.GetPixels32(), before);

    LogCapture log;
    // A 4 x 2 texture needs 8 colours. With 3 the call writes none of them, not even the first
    // three.
    EXPECT_FALSE(t.SetPixels(std::vector<Color>(3, Color::Red())));
    EXPECT_EQ(t.GetPixels32(), before);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    std::vector<Color> all(8, Color::Blue());
    EXPECT_TRUE(t.SetPixels(all));
    EXPECT_EQ(t.GetPixel(2, 1), Color::Blue());
}

TEST(Texture2D, BilinearSampleBlendsNeighbours) {
    Texture2D t(2, 1);
    t.SetPixel(0, 0, Color(0, 0, 0, 1));
    t.SetPixel(1, 0, Color(1, 1, 1, 1));
    // The position in texels is u * width - 0.5. With a width of 2, 0.25 gives exactly 0, so only
    // the black texel counts, while 0.5 gives 0.5, an even mix of both.
    EXPECT_NEAR(t.GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-6f);  // texel centre
    EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-6f);
    EXPECT_NEAR(t.GetPixelBilinear(0.75f, 0.5f).r, 1.0f, 1e-6f);
    EXPECT_NEAR(t.GetPixelBilinear(1.0f, 0.5f).r, 1.0f, 1e-6f);  // clamped
    t.SetWrapMode(WrapMode::Repeat);
    // 1.0 gives 1.5, halfway between texel 1 and texel 2. Clamped, both are the white one.
    // Repeated, texel 2 is the black one again, so the result is 0.5.
    EXPECT_NEAR(t.GetPixelBilinear(1.0f, 0.5f).r, 0.5f, 1e-6f);  // wraps to the first texel
}

TEST(Texture2D, ApplyAndCopiesChangeIdentityAsCachesNeed) {
    Texture2D t(2, 2);
    uint64_t v = t.Version();
    t.SetPixel(0, 0, Color::Red());
    // Writing a pixel does not raise the version, so many writes can be announced by one Apply.
    EXPECT_EQ(t.Version(), v);
    t.Apply();
    EXPECT_GT(t.Version(), v);
    Texture2D copy = t;
    // A copy has the same pixels but its own id, so a cache that goes by id keeps the two apart.
    EXPECT_NE(copy.Id(), t.Id());
    EXPECT_EQ(copy.GetPixel(0, 0), Color::Red());
}

}  // namespace
}  // namespace platform

/*
 * Draws the picture and its mask from one function that says which region a point belongs to.
 * Colour and part number are both derived from that region, so the two textures agree pixel for
 * pixel. The regions of the whole image are worked out first, because inking a pixel means looking
 * at its neighbours. A query for a single point takes the same route without drawing anything.
 */
#include "app/demo/demo_artwork.h"

#include <cmath>
#include <vector>

namespace skrivo {

namespace {

using platform::Color32;

// Finer than the parts: each region has its own colour, and ink runs along region borders.
enum class Region { Sky, Sun, Wall, Door, Window, Roof, Grass, Crown, Trunk };

bool InCircle(float u, float v, float cu, float cv, float radius) {
    float du = u - cu, dv = v - cv;
    return du * du + dv * dv <= radius * radius;
}

bool InBox(float u, float v, float u0, float v0, float u1, float v1) {
    return u >= u0 && u <= u1 && v >= v0 && v <= v1;
}

// The first match wins, so the order of the tests is part of the drawing. Door and window lie
// inside the wall's box and must come before it, and the crown covers the top of the trunk where
// they overlap. Whatever no test claims is sky.
Region RegionAt(float u, float v) {
    if (InCircle(u, v, 0.80f, 0.85f, 0.09f)) return Region::Sun;
    // The roof: a triangle on the wall, wider than it.
    if (v >= 0.52f && v <= 0.75f) {
        // Half the roof's width at this height: 0.27 at v = 0.52, 0.135 at v = 0.635 and 0 at the
        // peak, v = 0.75. At its base the roof spans 0.31 to 0.85, which is 0.05 beyond the wall
        // on either side.
        float half = 0.27f * (0.75f - v) / 0.23f;
        if (std::fabs(u - 0.58f) <= half) return Region::Roof;
    }
    if (InBox(u, v, 0.52f, 0.22f, 0.62f, 0.40f)) return Region::Door;
    if (InBox(u, v, 0.39f, 0.35f, 0.48f, 0.45f)) return Region::Window;
    if (InBox(u, v, 0.36f, 0.22f, 0.80f, 0.52f)) return Region::Wall;
    if (InCircle(u, v, 0.16f, 0.52f, 0.12f)) return Region::Crown;
    if (InBox(u, v, 0.13f, 0.22f, 0.19f, 0.44f)) return Region::Trunk;
    if (v < 0.22f) return Region::Grass;
    return Region::Sky;
}

// Several regions share a part, so the door is inked and coloured apart from the wall in the
// artwork but has the wall's level in the mask.
DemoPicturePart PartOf(Region region) {
    switch (region) {
        case Region::Sun:
            return DemoPicturePart::Sun;
        case Region::Wall:
        case Region::Door:
        case Region::Window:
            return DemoPicturePart::Wall;
        case Region::Roof:
            return DemoPicturePart::Roof;
        case Region::Grass:
        case Region::Crown:
        case Region::Trunk:
            return DemoPicturePart::Garden;
        case Region::Sky:
            break;
    }
    return DemoPicturePart::Sky;
}

Color32 Paint(Region region, float u, float v) {
    switch (region) {
        // At v = 0.5 lift is 20, which gives (140, 200, 240). Lift is at most 40 within the
        // picture, so the sums stay below 256.
        case Region::Sky: {
            // A little lighter towards the horizon.
            auto lift = static_cast<uint8_t>(40.0f * (1.0f - v));
            return {static_cast<uint8_t>(120 + lift), static_cast<uint8_t>(190 + lift / 2), 240, 255};
        }
        case Region::Sun: {
            bool core = InCircle(u, v, 0.80f, 0.85f, 0.05f);
            return core ? Color32{255, 225, 90, 255} : Color32{255, 190, 40, 255};
        }
        case Region::Wall:
            return {240, 160, 95, 255};
        case Region::Door:
            return {150, 85, 50, 255};
        case Region::Window:
            return {205, 235, 250, 255};
        case Region::Roof:
            return {200, 55, 50, 255};
        case Region::Grass:
            return {95, 180, 70, 255};
        case Region::Crown:
            return {55, 145, 65, 255};
        case Region::Trunk:
            return {130, 85, 45, 255};
    }
    // Magenta, which no region uses, makes a region without a colour easy to spot.
    return {255, 0, 255, 255};
}

}  // namespace

DemoPicturePart DemoPicturePartAt(float u, float v) {
    return PartOf(RegionAt(u, v));
}

DemoArtwork MakeDemoArtwork(int size) {
    // Zero and negative sizes are raised too, before size * size sets the length of the vector.
    if (size < 8) size = 8;
    std::vector<Region> regions(static_cast<size_t>(size * size));
    auto at = [size](int x, int y) { return static_cast<size_t>(y * size + x); };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples the pixel's centre: at size 128 the first column is at 0.5 / 128, about
            // 0.004.
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            regions[at(x, y)] = RegionAt(u, v);
        }
    }

    DemoArtwork out;
    out.artwork = std::make_shared<platform::Texture2D>(size, size);
    out.mask = std::make_shared<platform::Texture2D>(size, size);
    out.artwork->SetName("DemoArtwork");
    out.mask->SetName("DemoMask");
    // Blending neighbouring levels would yield values that stand for another part: halfway between
    // 0 and 255 lies the level of part 2.
    out.mask->SetFilterMode(platform::FilterMode::Point);
    const Color32 ink{45, 40, 55, 255};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Region region = regions[at(x, y)];
            // Ink where a neighbour to the right or above belongs elsewhere: one-pixel lines.
            bool border = (x + 1 < size && regions[at(x + 1, y)] != region) ||
                          (y + 1 < size && regions[at(x, y + 1)] != region);
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            out.artwork->SetPixel32(x, y, border ? ink : Paint(region, u, v));
            int part = static_cast<int>(PartOf(region));
            // Parts 0 to 4 become 0, 64, 128, 191 and 255. Ink is left out of the mask, so a pixel
            // under a line still belongs to its own part.
            auto level = static_cast<uint8_t>(std::lround(part * 255.0 / (DemoPicturePartCount - 1)));
            out.mask->SetPixel32(x, y, {level, 0, 0, 255});
        }
    }
    out.artwork->Apply();
    out.mask->Apply();
    return out;
}

}  // namespace skrivo

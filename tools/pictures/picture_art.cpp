// Draws the pictures' artwork and writes their templates: one PNG per colourable part, drawn
// in the part's own texture space, and the template that places the parts' shapes in front
// of a board. Masks and aim points are added afterwards by `skrivo bake-masks`.
//
//   skrivo_picture_art ASSETS_FOLDER        (writes assets/pictures/...)
//   skrivo_picture_art ASSETS_FOLDER --catalog   (also prints the catalogue lines)
//
// Run it again after changing a picture below, then bake the masks, and commit the outputs.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace {

using platform::Color;
using platform::Json;
using platform::Vec2;

// Every part gets a square of this size whatever its shape, so texels are stretched: the house's
// grass spreads 256 of them over 3.8 units across and 0.35 up.
constexpr int ArtSize = 256;
constexpr float Pi = 3.14159265f;
// These names are turned into keys by KeyOf, both in the catalogue lines and in the components
// that refer to them. Changing a name changes its key, so templates written earlier no longer
// match.
const char* const PartMaterialName = "Pictures/Materials/ColoringPart";
const char* const BoardMaterialName = "Pictures/Materials/Board";
const char* const SparkMaterialName = "Pictures/Materials/Spark";
const char* const HitFxName = "Pictures/Fx/Hit";

using Polygon = std::vector<Vec2>;
// Colours one texel: `p` in picture units, `uv` 0..1 over the part, `base` its colour.
using Pattern = std::function<Color(Vec2 p, Vec2 uv, Color base)>;

// The name serves as the object's id in the template, as the target of the controllers' references
// and, in lower case, as the file name. It must therefore be unique within its picture, and "root"
// and "board" are taken.
struct PartSource {
    std::string name;
    std::string color;  // ColorType name
    Color base;
    std::vector<Polygon> polygons;  // picture units; made relative to the part's centre
    float depth;                    // towards the camera (negative z), in front of the board
    Pattern pattern;
};

// The name gives the folder and the template's file name as written, and the title in the asset
// names after WritePicture has reshaped it.
struct PictureSource {
    std::string name;
    std::vector<PartSource> parts;
    // How `skrivo bake-masks` splits each part: a BakeMaterial layout name.
    std::string layout;
};

// 32 hexadecimal digits from a name: two FNV-1a hashes with different seeds.
std::string KeyOf(const std::string& name) {
    // Unsigned 64-bit arithmetic wraps on overflow, which the hash relies on. The same name gives
    // the same digits on every run, so references stay valid when the tool is run again.
    auto fnv = [&](uint64_t seed) {
        uint64_t h = seed;
        for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
        return h;
    };
    // Room for 32 digits and the closing zero. The %016 padding keeps leading zeros, so the length
    // is fixed even when a hash is small.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx",
                  static_cast<unsigned long long>(fnv(14695981039346656037ull)),
                  static_cast<unsigned long long>(fnv(0x84222325cbf29ce4ull)));
    return text;
}

// With x0 < x1 and y0 < y1 the corners run anticlockwise from the bottom left, and the last edge
// back to the start is implied.
Polygon Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Places points around an upright ellipse, turns them by the angle and then moves them to the
// centre. With 24 segments they are 15 degrees apart. The first point isn't repeated at the end,
// since the users of a polygon close it themselves.
Polygon Ellipse(Vec2 c, float rx, float ry, float angleDeg = 0, int segments = 24) {
    Polygon out;
    const float a = angleDeg * Pi / 180.0f;
    for (int i = 0; i < segments; ++i) {
        const float t = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float x = std::cos(t) * rx, y = std::sin(t) * ry;
        out.push_back({c.x + x * std::cos(a) - y * std::sin(a), c.y + x * std::sin(a) + y * std::cos(a)});
    }
    return out;
}

// Walks the edges and notes on which side of each the point lies. Inside a convex shape all the
// sides agree, whichever way the corners run. For the unit square, (0.5, 0.5) gives 0.5 at every
// edge; (2, 0.5) gives 0.5 at the bottom and -1 at the right, so it is outside. A concave polygon
// would lose part of its inside, so such shapes are built from several convex ones.
bool InsideConvex(const Polygon& poly, Vec2 p) {
    bool positive = false, negative = false;
    for (size_t i = 0; i < poly.size(); ++i) {
        // The remainder joins the last corner to the first, which closes the shape.
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A cross product of zero sets neither flag, so a point on an edge counts as inside.
        positive = positive || cross > 0;
        negative = negative || cross < 0;
    }
    return !(positive && negative);
}

// The shapes act as a union: being inside one is enough, and overlaps don't cancel out.
bool Inside(const std::vector<Polygon>& polys, Vec2 p) {
    for (const Polygon& poly : polys)
        if (InsideConvex(poly, p)) return true;
    return false;
}

// Callers may pass a t beyond 0..1, such as a distance over a radius; clamping holds the end
// colour there. The result is opaque whatever the alpha of the inputs.
Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}
// Factors above 1 lighten, and each channel stops at 1. A nearly white base therefore hardly
// changes when lightened.
Color Shade(Color c, float f) {
    return {std::clamp(c.r * f, 0.f, 1.f), std::clamp(c.g * f, 0.f, 1.f), std::clamp(c.b * f, 0.f, 1.f), 1};
}
// Takes 0xRRGGBB: 0xf4c04e gives 244, 192 and 78 over 255, or about 0.96, 0.75 and 0.31.
Color Hex(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, 1.0f};
}
// Rounds down rather than towards zero, so negative coordinates also land in 0..1: -0.25 gives
// 0.75. Repeating patterns thus run on across the picture's centre without a mirrored cell.
float Fract(float v) {
    return v - std::floor(v);
}

// A soft light from the top left over every part.
Color Lit(Color c, Vec2 uv) {
    // uv.y grows upwards, so the factor runs from 1.08 at the top left to 0.82 at the bottom
    // right.
    return Shade(c, 0.88f + 0.2f * uv.y - 0.06f * uv.x);
}

// Like most patterns here, it is laid out in picture units, so the bricks keep their size if the
// part is made larger. Only the light follows uv.
Pattern Bricks() {
    return [](Vec2 p, Vec2 uv, Color base) {
        const float rowH = 0.22f, brickW = 0.44f;
        const float row = std::floor(p.y / rowH);
        // Every second row moves by half a brick. For a negative odd row fmod gives -1, which also
        // isn't zero, so the bond continues below the middle of the picture.
        const float offset = std::fmod(row, 2.0f) == 0.0f ? 0.0f : brickW * 0.5f;
        const float fx = Fract((p.x + offset) / brickW), fy = Fract(p.y / rowH);
        // Both joints are 0.022 units thick: 0.05 of the width 0.44 and 0.1 of the height 0.22.
        // Changing one size alone makes them uneven.
        const bool mortar = fx < 0.05f || fy < 0.1f;
        // A repeatable pseudo-random number from the row and column gives each whole brick one
        // tone between 0.94 and 1.02. There is no random generator, so the output is the same on
        // each run.
        const float tone =
            0.94f +
            0.08f * Fract(std::sin(row * 12.9f + std::floor((p.x + offset) / brickW) * 78.2f) * 437.5f);
        return mortar ? Shade(base, 0.72f) : Lit(Shade(base, tone), uv);
    };
}

Pattern Tiles() {
    return [](Vec2 p, Vec2 uv, Color base) {
        const float rowH = 0.2f, tileW = 0.3f;
        const float row = std::floor(p.y / rowH);
        const float offset = std::fmod(row, 2.0f) == 0.0f ? 0.0f : tileW * 0.5f;
        const float fx = Fract((p.x + offset) / tileW) - 0.5f, fy = Fract(p.y / rowH);
        // The square root is just twice the distance from the tile's middle. The dark gap starts
        // at a height of 0.88 in the middle and at about 0.53 at the sides, which gives each tile
        // a peaked top.
        const float edge = 1.0f - std::sqrt(fx * fx * 4.0f) * 0.35f - fy;
        return edge < 0.12f ? Shade(base, 0.65f) : Lit(Shade(base, 0.9f + 0.15f * fy), uv);
    };
}

Pattern Planks() {
    return [](Vec2 p, Vec2 uv, Color base) {
        const float fx = Fract(p.x / 0.15f);
        // The door knob, at a fixed place in the picture with a radius of about 0.063. If the
        // house's door moves, this point has to move with it.
        const float dx = p.x - 0.18f, dy = p.y + 1.25f;
        if (dx * dx + dy * dy < 0.004f) return Hex(0xf6d365);
        // The inner sine bends the grain lines sideways, so they don't run as straight bands.
        const float grain = 0.95f + 0.05f * std::sin(p.y * 40.0f + std::sin(p.x * 30.0f) * 2.0f);
        return fx < 0.08f ? Shade(base, 0.7f) : Lit(Shade(base, grain), uv);
    };
}

Pattern Window() {
    return [](Vec2 p, Vec2 uv, Color base) {
        // The panes' centres are those of the house's windows, at x of -0.75 and 0.75 and y of
        // -0.35. The side of the picture decides which one a texel belongs to.
        const float cx = p.x < 0 ? -0.75f : 0.75f;
        if (std::fabs(p.x - cx) < 0.025f || std::fabs(p.y + 0.35f) < 0.025f) return Hex(0xfafafa);
        // The sum of x and y is constant along a falling diagonal, so the glints are slanting
        // stripes, repeated each third of a unit.
        const float shine = Fract((p.x - cx + p.y) * 3.0f);
        // uv spans the whole part, so the glass goes from lighter at the bottom to the base colour
        // at the top across all panes together.
        const Color glass = Mix(Shade(base, 1.15f), base, uv.y);
        return shine < 0.12f ? Mix(glass, Hex(0xffffff), 0.6f) : glass;
    };
}

Pattern Sun() {
    return [](Vec2 p, Vec2, Color base) {
        // The centre is that of the sun in the house picture, in picture units. Colours go by the
        // distance from here, so moving that sun means changing this too.
        const float dx = p.x - 1.4f, dy = p.y - 1.45f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a = std::atan2(dy, dx);
        // Ten rays around the circle. The multiplier must be whole, or a seam would show on the
        // left, where the angle jumps from pi to -pi.
        const float ray = 0.5f + 0.5f * std::cos(a * 10.0f);
        Color c = Mix(Hex(0xfff176), base, r / 0.45f);
        // The rays start outside a radius of 0.3, leaving a plain disc in the middle.
        if (r > 0.3f && ray > 0.7f) c = Mix(c, Hex(0xffe082), 0.6f);
        return c;
    };
}

Pattern Grass() {
    return [](Vec2 p, Vec2 uv, Color base) {
        // About nine blades to a unit; the sine shifts them so that their spacing is uneven.
        const float blade = Fract(p.x * 9.0f + std::sin(p.x * 23.0f) * 0.3f);
        const float tip = uv.y;
        // The bright blades show in the upper 70 percent of the strip, and the ground below them
        // stays even.
        return blade < 0.25f && tip > 0.3f ? Shade(base, 1.18f) : Lit(Shade(base, 0.85f + 0.2f * uv.y), uv);
    };
}

Pattern Petals() {
    return [](Vec2 p, Vec2 uv, Color base) {
        // The flower's middle, shared with Seeds and with the petal ellipses in Pictures; the
        // three have to move together.
        const float dx = p.x, dy = p.y - 0.95f;
        const float r = std::sqrt(dx * dx + dy * dy);
        // The factors come to 18, so the sine is zero every 10 degrees, which makes 36 veins
        // around the flower. They are measured by angle and so widen outwards, and the radius test
        // below keeps them away from the middle.
        const float vein = std::fabs(std::sin(std::atan2(dy, dx) * 3.0f * 6.0f / 6.0f * 6.0f));
        Color c = Mix(Shade(base, 0.85f), Shade(base, 1.15f), r / 0.9f);
        if (vein < 0.04f && r > 0.35f) c = Shade(base, 0.78f);
        return Lit(c, uv);
    };
}

Pattern Seeds() {
    return [](Vec2 p, Vec2, Color base) {
        // Cells of 0.09 units with every second column moved by half a cell. In negative odd
        // columns the shift is -0.5, which Fract turns into the same place as +0.5.
        const float fx = Fract(p.x / 0.09f) - 0.5f,
                    fy = Fract(p.y / 0.09f + (std::fmod(std::floor(p.x / 0.09f), 2.0f)) * 0.5f) - 0.5f;
        const float dx = p.x, dy = p.y - 0.95f;
        const float r = std::sqrt(dx * dx + dy * dy);
        Color c = Mix(Shade(base, 1.1f), Shade(base, 0.8f), r / 0.3f);
        if (fx * fx + fy * fy < 0.06f) c = Mix(c, Hex(0x8d5524), 0.55f);
        return c;
    };
}

Pattern Leaves() {
    return [](Vec2 p, Vec2 uv, Color base) {
        if (std::fabs(p.x) < 0.035f) return Shade(base, 0.8f);  // the stem's light middle
        // The veins are slanting lines where 2x + 1.2y comes close to a multiple of 0.35.
        const float vein = std::fabs(std::fmod(p.x * 2.0f + p.y * 1.2f, 0.35f));
        return vein < 0.02f ? Shade(base, 1.2f) : Lit(base, uv);
    };
}

Pattern Pot() {
    return [](Vec2 p, Vec2 uv, Color base) {
        // The pot's top is at -0.95, so the rim is 0.17 high. It is tested first, and the light
        // band around -1.45 lies below it.
        if (p.y > -1.12f) return Shade(base, 0.82f);  // the rim
        if (std::fabs(p.y + 1.45f) < 0.06f) return Hex(0xfff3e0);
        return Lit(Shade(base, 0.95f + 0.1f * std::sin(p.x * 4.0f)), uv);
    };
}

Pattern Wings() {
    return [](Vec2 p, Vec2 uv, Color base) {
        const Vec2 spots[] = {{1.15f, 1.55f}, {1.62f, 1.55f}, {1.2f, 1.15f}, {1.58f, 1.15f}};
        // The spots come before the body, so a spot would win where the two meet. They sit on the
        // wings of the flower's butterfly, whose triangles share the corner at x 1.385.
        for (Vec2 s : spots) {
            const float dx = p.x - s.x, dy = p.y - s.y;
            if (dx * dx + dy * dy < 0.006f) return Hex(0xfafafa);
        }
        if (std::fabs(p.x - 1.385f) < 0.04f) return Hex(0x37474f);  // the body
        return Lit(base, uv);
    };
}

Pattern Plain() {
    return [](Vec2, Vec2 uv, Color base) { return Lit(base, uv); };
}

// Soft tabby stripes across the fur.
Pattern Fur() {
    return [](Vec2 p, Vec2 uv, Color base) {
        // The stripes are about 0.7 units apart and bent by the inner sine. The threshold of 0.55
        // makes a little under a third of the fur dark.
        const float stripe = std::sin(p.x * 9.0f + std::sin(p.y * 3.0f) * 1.5f);
        return Lit(stripe > 0.55f ? Shade(base, 0.82f) : base, uv);
    };
}

// Round scales in rows, lighter towards the belly.
Pattern Scales() {
    return [](Vec2 p, Vec2 uv, Color base) {
        const float size = 0.16f;
        const float row = std::floor(p.y / size);
        const float offset = std::fmod(row, 2.0f) == 0.0f ? 0.0f : size * 0.5f;
        const float fx = Fract((p.x + offset) / size) - 0.5f, fy = Fract(p.y / size);
        // A ring around the middle of the cell's lower edge, between about 0.47 and 0.55 cells
        // out. Only its upper half falls within the cell, so each scale shows as an arch.
        const bool rim = fx * fx + fy * fy > 0.22f && fx * fx + fy * fy < 0.3f;
        return rim ? Shade(base, 0.8f) : Lit(Mix(Shade(base, 1.12f), base, uv.y), uv);
    };
}

// The fish's scales with its eye.
Pattern FishBody() {
    // The scales are made once with the pattern and kept in it, not built anew for each texel.
    return [scales = Scales()](Vec2 p, Vec2 uv, Color base) {
        const float dx = p.x + 0.62f, dy = p.y - 0.32f;
        // This is the squared distance, so the limits are squares too: the pupil's radius is about
        // 0.077 and the white's about 0.148. The pupil must be tested first, as the white's test
        // would take it as well.
        const float r = dx * dx + dy * dy;
        if (r < 0.006f) return Hex(0x263238);
        if (r < 0.022f) return Hex(0xfafafa);
        return scales(p, uv, base);
    };
}

// The criss-cross of a waffle cone.
Pattern Waffle() {
    return [](Vec2 p, Vec2 uv, Color base) {
        // One set of lines follows x + y and the other x - y, so they cross at right angles. A
        // texel on either is dark.
        const float a = Fract((p.x + p.y) / 0.22f), b = Fract((p.x - p.y) / 0.22f);
        return a < 0.12f || b < 0.12f ? Shade(base, 0.75f) : Lit(base, uv);
    };
}

// Water with curling wave lines.
Pattern Waves() {
    return [](Vec2 p, Vec2 uv, Color base) {
        // The sine raises and lowers the line along x, by 0.15 of the 0.25 spacing at most.
        const float wave = Fract(p.y / 0.25f + 0.15f * std::sin(p.x * 6.0f));
        const Color water = Mix(Shade(base, 1.12f), Shade(base, 0.85f), 1.0f - uv.y);
        return wave < 0.1f ? Mix(water, Hex(0xffffff), 0.55f) : water;
    };
}

// Vertical shine of a smooth, polished surface.
Pattern Shine() {
    return [](Vec2, Vec2 uv, Color base) {
        // Goes by uv, so the band scales with the part: from 26 to 38 percent of its width. On the
        // car's body, 3.5 units wide, that is x from about -0.84 to -0.42.
        const float band = std::fabs(uv.x - 0.32f);
        const Color c = Lit(base, uv);
        return band < 0.06f ? Mix(c, Hex(0xffffff), 0.45f) : c;
    };
}

// Little round spots (sprinkles, stars, seeds).
Pattern Spots(uint32_t spot) {
    return [spot](Vec2 p, Vec2 uv, Color base) {
        // Each column is moved by another 0.37 of a cell, so neighbouring spots don't line up in
        // rows. Cells are 0.23 by 0.19, so the spots come out slightly wider than tall.
        const float fx = Fract(p.x / 0.23f) - 0.5f,
                    fy = Fract(p.y / 0.19f + std::floor(p.x / 0.23f) * 0.37f) - 0.5f;
        return fx * fx + fy * fy < 0.03f ? Hex(spot) : Lit(base, uv);
    };
}

// Planks of wood along the part.
Pattern Wood() {
    return [](Vec2 p, Vec2 uv, Color base) {
        // The grain runs mostly upright while the seams lie across it, one every 0.18 units of
        // height.
        const float grain = 0.93f + 0.07f * std::sin(p.x * 35.0f + std::sin(p.y * 12.0f) * 2.0f);
        return Fract(p.y / 0.18f) < 0.08f ? Shade(base, 0.72f) : Lit(Shade(base, grain), uv);
    };
}

// The source of all shapes. Coordinates are picture units around the middle, kept within -2..2 so
// they fit on the board of 4.4 by 4.4 that WritePicture adds. Every polygon must be convex for
// InsideConvex. Some patterns hold fixed points of their own, so moving a part may mean changing
// its pattern as well.
std::vector<PictureSource> Pictures() {
    std::vector<PictureSource> out;
    // Depth settles what covers what: the door at 0.02 stands in front of the walls at 0.01, and
    // the grass at 0.03 hides the foot of both.
    out.push_back(
        {"house",
         {
             {"Walls", "Yellow", Hex(0xf4c04e), {Rect(-1.3f, -1.75f, 1.3f, 0.25f)}, 0.01f, Bricks()},
             {"Roof",
              "Red",
              Hex(0xe53935),
              {{{-1.65f, 0.2f}, {1.65f, 0.2f}, {0.0f, 1.45f}}},
              0.012f,
              Tiles()},
             {"Door", "Violet", Hex(0x8e5bb5), {Rect(-0.3f, -1.75f, 0.3f, -0.55f)}, 0.02f, Planks()},
             {"Windows",
              "Blue",
              Hex(0x42a5f5),
              {Rect(-1.05f, -0.65f, -0.45f, -0.05f), Rect(0.45f, -0.65f, 1.05f, -0.05f)},
              0.02f,
              Window()},
             {"Sun", "Orange", Hex(0xfb8c00), {Ellipse({1.4f, 1.45f}, 0.42f, 0.42f, 0, 28)}, 0.01f, Sun()},
             {"Grass", "Green", Hex(0x43a047), {Rect(-1.9f, -1.95f, 1.9f, -1.6f)}, 0.03f, Grass()},
         },
         "HorizontalBlocks"});
    // Six ellipses, 60 degrees apart, half a unit from (0, 0.95). Each is turned by its own angle,
    // so its long side points outwards: the second sits at about (0.25, 1.38), turned by 60
    // degrees. They reach from 0.12 to 0.88 from the middle, and the centre disc of radius 0.3
    // covers the inner ends.
    std::vector<Polygon> petals;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 60.0f;
        const float r = a * Pi / 180.0f;
        petals.push_back(Ellipse({std::cos(r) * 0.5f, 0.95f + std::sin(r) * 0.5f}, 0.38f, 0.2f, a, 20));
    }
    out.push_back({"flower",
                   {
                       {"Pot",
                        "Orange",
                        Hex(0xe2793b),
                        {{{-0.7f, -1.9f}, {0.7f, -1.9f}, {0.92f, -0.95f}, {-0.92f, -0.95f}}},
                        0.02f,
                        Pot()},
                       {"Stem",
                        "Green",
                        Hex(0x4caf50),
                        {Rect(-0.07f, -1.0f, 0.07f, 0.6f), Ellipse({-0.42f, -0.35f}, 0.4f, 0.15f, 30, 20),
                         Ellipse({0.42f, 0.0f}, 0.4f, 0.15f, -30, 20)},
                        0.01f,
                        Leaves()},
                       {"Petals", "Pink", Hex(0xf06292), petals, 0.015f, Petals()},
                       {"Centre",
                        "Yellow",
                        Hex(0xfdd835),
                        {Ellipse({0.0f, 0.95f}, 0.3f, 0.3f, 0, 24)},
                        0.025f,
                        Seeds()},
                       {"Butterfly",
                        "Violet",
                        Hex(0x7e57c2),
                        {{{1.385f, 1.35f}, {1.05f, 1.75f}, {1.0f, 1.3f}},
                         {{1.385f, 1.35f}, {1.77f, 1.3f}, {1.72f, 1.75f}},
                         {{1.385f, 1.35f}, {1.1f, 1.0f}, {1.3f, 1.05f}},
                         {{1.385f, 1.35f}, {1.47f, 1.05f}, {1.67f, 1.0f}}},
                        0.01f,
                        Wings()},
                   },
                   "Sectors"});
    // The cat's body, head, ears and tail are one part, so they share one colour and one texture.
    // Body and head overlap between y 0.19 and 0.4, so no outline is drawn where they join.
    out.push_back(
        {"cat",
         {
             {"Cushion",
              "Violet",
              Hex(0x8e6cc9),
              {Rect(-1.75f, -1.95f, 1.75f, -1.35f)},
              0.01f,
              Spots(0xd1c4e9)},
             {"Fur",
              "Orange",
              Hex(0xf59a3c),
              {Ellipse({0.0f, -0.55f}, 0.85f, 0.95f, 0, 28),
               Ellipse({0.0f, 0.75f}, 0.62f, 0.56f, 0, 28),
               {{-0.58f, 0.95f}, {-0.12f, 1.22f}, {-0.52f, 1.62f}},
               {{0.58f, 0.95f}, {0.52f, 1.62f}, {0.12f, 1.22f}},
               Ellipse({1.0f, -0.95f}, 0.55f, 0.16f, 35, 20)},
              0.02f,
              Fur()},
             {"Collar", "Red", Hex(0xe53935), {Rect(-0.42f, 0.13f, 0.42f, 0.3f)}, 0.03f, Spots(0xffd54f)},
             {"Eyes",
              "Green",
              Hex(0x43a047),
              {Ellipse({-0.24f, 0.82f}, 0.15f, 0.19f, 0, 20), Ellipse({0.24f, 0.82f}, 0.15f, 0.19f, 0, 20)},
              0.03f,
              Shine()},
             {"Nose",
              "Pink",
              Hex(0xf06292),
              {{{-0.12f, 0.6f}, {0.12f, 0.6f}, {0.0f, 0.45f}}},
              0.03f,
              Plain()},
             {"Yarn", "Blue", Hex(0x1e88e5), {Ellipse({-1.35f, -1.0f}, 0.36f, 0.36f, 0, 24)}, 0.03f, Waves()},
         },
         "Sectors"});
    // The cabin starts at y -0.2, just below the top of the lower body at -0.15. That overlap
    // makes the two shapes one outline, as do the overlapping ellipses of the cloud.
    out.push_back(
        {"car",
         {
             {"Road", "Grey", Hex(0x8a8f98), {Rect(-2.0f, -1.95f, 2.0f, -1.15f)}, 0.01f, Tiles()},
             {"Body",
              "Red",
              Hex(0xe53935),
              {Rect(-1.75f, -1.05f, 1.75f, -0.15f),
               {{-0.95f, -0.2f}, {0.85f, -0.2f}, {0.5f, 0.65f}, {-0.6f, 0.65f}}},
              0.02f,
              Shine()},
             {"Windows",
              "Blue",
              Hex(0x64b5f6),
              {{{-0.72f, -0.12f}, {-0.08f, -0.12f}, {-0.08f, 0.52f}, {-0.5f, 0.52f}},
               {{0.05f, -0.12f}, {0.66f, -0.12f}, {0.42f, 0.52f}, {0.05f, 0.52f}}},
              0.03f,
              Window()},
             {"Wheels",
              "Violet",
              Hex(0x5e35b1),
              {Ellipse({-1.0f, -1.1f}, 0.42f, 0.42f, 0, 28), Ellipse({1.0f, -1.1f}, 0.42f, 0.42f, 0, 28)},
              0.03f,
              Spots(0xd1c4e9)},
             {"Lights",
              "Yellow",
              Hex(0xfdd835),
              {Ellipse({1.6f, -0.45f}, 0.17f, 0.17f, 0, 20)},
              0.03f,
              Sun()},
             {"Cloud",
              "White",
              Hex(0xeceff1),
              {Ellipse({-1.0f, 1.45f}, 0.5f, 0.3f, 0, 24), Ellipse({-0.5f, 1.6f}, 0.45f, 0.35f, 0, 24),
               Ellipse({-0.1f, 1.45f}, 0.42f, 0.28f, 0, 24)},
              0.01f,
              Plain()},
         },
         "HorizontalBlocks"});
    // The tail's point at x 0.9 lies inside the body's ellipse, which reaches 1.05, so the two
    // join without a line between them.
    out.push_back(
        {"fish",
         {
             {"Sand", "Yellow", Hex(0xf2cf63), {Rect(-2.0f, -1.95f, 2.0f, -1.45f)}, 0.01f, Spots(0xc9a23a)},
             {"Seaweed",
              "Green",
              Hex(0x2e9d4f),
              {Ellipse({-1.5f, -0.85f}, 0.14f, 0.7f, 8, 20), Ellipse({-1.15f, -1.0f}, 0.12f, 0.55f, -10, 20),
               Ellipse({1.55f, -0.9f}, 0.14f, 0.65f, -6, 20)},
              0.02f,
              Leaves()},
             {"Body",
              "Orange",
              Hex(0xfb8c00),
              {Ellipse({0.0f, 0.2f}, 1.05f, 0.62f, 0, 32), {{0.9f, 0.2f}, {1.65f, 0.75f}, {1.65f, -0.35f}}},
              0.02f,
              FishBody()},
             {"Fins",
              "Violet",
              Hex(0x7e57c2),
              {{{-0.45f, 0.72f}, {0.35f, 0.72f}, {0.1f, 1.2f}},
               {{-0.2f, -0.32f}, {0.3f, -0.32f}, {0.15f, -0.75f}}},
              0.015f,
              Plain()},
             {"Stripes",
              "White",
              Hex(0xfafafa),
              {Ellipse({-0.25f, 0.2f}, 0.1f, 0.5f, 0, 20), Ellipse({0.3f, 0.2f}, 0.1f, 0.48f, 0, 20)},
              0.03f,
              Plain()},
             {"Bubbles",
              "Blue",
              Hex(0x4fc3f7),
              {Ellipse({-1.3f, 0.9f}, 0.2f, 0.2f, 0, 20), Ellipse({-1.55f, 1.4f}, 0.15f, 0.15f, 0, 20),
               Ellipse({-1.2f, 1.75f}, 0.12f, 0.12f, 0, 20)},
              0.02f,
              Shine()},
         },
         "Sectors"});
    // The flame starts on the body's lower edge and is set slightly behind it, at 0.015 against
    // 0.02. Each star is a diamond, because a pointed star isn't convex.
    out.push_back({"rocket",
                   {
                       {"Planet",
                        "Green",
                        Hex(0x66bb6a),
                        {Ellipse({1.35f, -1.3f}, 0.55f, 0.55f, 0, 28)},
                        0.01f,
                        Spots(0x388e3c)},
                       {"Stars",
                        "Yellow",
                        Hex(0xfdd835),
                        {{{-1.5f, 1.3f}, {-1.38f, 1.48f}, {-1.5f, 1.66f}, {-1.62f, 1.48f}},
                         {{1.3f, 1.4f}, {1.42f, 1.58f}, {1.3f, 1.76f}, {1.18f, 1.58f}},
                         {{-1.3f, -0.6f}, {-1.18f, -0.42f}, {-1.3f, -0.24f}, {-1.42f, -0.42f}}},
                        0.01f,
                        Plain()},
                       {"Body", "Grey", Hex(0xb0bec5), {Rect(-0.42f, -0.85f, 0.42f, 0.85f)}, 0.02f, Shine()},
                       {"Nose",
                        "Red",
                        Hex(0xe53935),
                        {{{-0.42f, 0.85f}, {0.42f, 0.85f}, {0.0f, 1.65f}}},
                        0.02f,
                        Plain()},
                       {"Window",
                        "Blue",
                        Hex(0x42a5f5),
                        {Ellipse({0.0f, 0.35f}, 0.24f, 0.24f, 0, 24)},
                        0.03f,
                        Window()},
                       {"Fins",
                        "Violet",
                        Hex(0x8e5bb5),
                        {{{-0.42f, -0.15f}, {-0.42f, -0.85f}, {-0.85f, -1.05f}},
                         {{0.42f, -0.15f}, {0.85f, -1.05f}, {0.42f, -0.85f}}},
                        0.02f,
                        Plain()},
                       {"Flame",
                        "Orange",
                        Hex(0xff7043),
                        {{{-0.32f, -0.85f}, {0.32f, -0.85f}, {0.0f, -1.75f}}},
                        0.015f,
                        Sun()},
                   },
                   "Sectors"});
    // The hull reaches down to -1.15 while the sea ends at -0.8; being nearer the camera, the hull
    // covers the water behind it.
    out.push_back({"boat",
                   {
                       {"Sea", "Blue", Hex(0x1e88e5), {Rect(-2.0f, -1.95f, 2.0f, -0.8f)}, 0.01f, Waves()},
                       {"Hull",
                        "Red",
                        Hex(0xd84343),
                        {{{-1.45f, -0.45f}, {1.45f, -0.45f}, {1.0f, -1.15f}, {-1.0f, -1.15f}}},
                        0.02f,
                        Wood()},
                       {"Mast", "Orange", Hex(0xb9773e), {Rect(-0.06f, -0.45f, 0.06f, 1.55f)}, 0.02f, Wood()},
                       {"Sail",
                        "White",
                        Hex(0xf5f5f5),
                        {{{0.12f, -0.3f}, {0.12f, 1.45f}, {1.25f, -0.3f}}},
                        0.02f,
                        Plain()},
                       {"Flag",
                        "Yellow",
                        Hex(0xfdd835),
                        {{{-0.06f, 1.55f}, {-0.06f, 1.85f}, {-0.55f, 1.7f}}},
                        0.02f,
                        Plain()},
                       {"Gull",
                        "Grey",
                        Hex(0x78909c),
                        {{{-1.45f, 1.2f}, {-1.1f, 1.05f}, {-1.15f, 1.3f}},
                         {{-1.1f, 1.05f}, {-0.75f, 1.2f}, {-1.05f, 1.3f}}},
                        0.02f,
                        Plain()},
                   },
                   "VerticalBlocks"});
    // The upper parts are stacked by depth: the strawberry scoop at 0.03 covers the foot of the
    // wafer at 0.02, and the cherry at 0.035 covers the top of the scoop.
    out.push_back(
        {"ice_cream",
         {
             {"Cone",
              "Orange",
              Hex(0xe3a14f),
              {{{-0.62f, -0.25f}, {0.62f, -0.25f}, {0.0f, -1.9f}}},
              0.02f,
              Waffle()},
             {"Mint",
              "Green",
              Hex(0x81c784),
              {Ellipse({-0.38f, 0.1f}, 0.52f, 0.48f, 0, 28)},
              0.025f,
              Spots(0x2e7d32)},
             {"Berry",
              "Violet",
              Hex(0x9575cd),
              {Ellipse({0.4f, 0.1f}, 0.52f, 0.48f, 0, 28)},
              0.025f,
              Spots(0x512da8)},
             {"Strawberry",
              "Pink",
              Hex(0xf48fb1),
              {Ellipse({0.0f, 0.78f}, 0.58f, 0.52f, 0, 28)},
              0.03f,
              Spots(0xffffff)},
             {"Cherry", "Red", Hex(0xe53935), {Ellipse({0.1f, 1.42f}, 0.2f, 0.2f, 0, 24)}, 0.035f, Shine()},
             {"Wafer",
              "Yellow",
              Hex(0xffe082),
              {{{-0.55f, 1.05f}, {-0.42f, 1.12f}, {-0.95f, 1.85f}, {-1.08f, 1.78f}}},
              0.02f,
              Wood()},
         },
         "Sectors"});
    return out;
}

struct Box {
    Vec2 min, max;
};
// One box around all the shapes of a part. DrawArt and WritePicture both take it from here, so the
// artwork and the placed shapes refer to the same area.
Box BoundsOf(const std::vector<Polygon>& polys) {
    // Starts inside out, so the first point sets both corners. A part without points would keep
    // this inverted box, so each part needs at least one filled polygon.
    Box b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const Polygon& poly : polys)
        for (Vec2 p : poly) {
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
        }
    return b;
}

// Stretches the part's box over the square texture, colours each texel with the pattern and then
// darkens a line along the inside of the shape's edge.
platform::Texture2D DrawArt(const PartSource& part) {
    const Box box = BoundsOf(part.polygons);
    const Vec2 span{box.max.x - box.min.x, box.max.y - box.min.y};
    platform::Texture2D art(ArtSize, ArtSize, part.base);
    const float outline = 0.035f;
    // Eight directions to probe for the edge. The diagonals use 0.7, close to one over the root of
    // two, so they reach about as far as the straight ones and the line keeps an even width around
    // corners.
    const Vec2 offsets[] = {{outline, 0},
                            {-outline, 0},
                            {0, outline},
                            {0, -outline},
                            {outline * 0.7f, outline * 0.7f},
                            {-outline * 0.7f, outline * 0.7f},
                            {outline * 0.7f, -outline * 0.7f},
                            {-outline * 0.7f, -outline * 0.7f}};
    for (int y = 0; y < ArtSize; ++y) {
        for (int x = 0; x < ArtSize; ++x) {
            // Samples the middle of each texel: column 0 is at about 0.002 and column 255 at
            // 0.998. Row 0 is the bottom of the box, as uv.y grows with the picture's y.
            const Vec2 uv{(static_cast<float>(x) + 0.5f) / ArtSize, (static_cast<float>(y) + 0.5f) / ArtSize};
            const Vec2 p{box.min.x + uv.x * span.x, box.min.y + uv.y * span.y};
            // The pattern also fills texels outside the shape, so nothing but the outline depends
            // on the polygons.
            Color c = part.pattern(p, uv, part.base);
            if (Inside(part.polygons, p)) {
                // A texel inside belongs to the outline if a step of 0.035 in some direction
                // leaves the whole union. Seams between overlapping shapes stay free of lines that
                // way. The step is in picture units, so the line looks equally wide on a stretched
                // part, though it covers different numbers of texels across and up.
                for (Vec2 d : offsets)
                    if (!Inside(part.polygons, {p.x + d.x, p.y + d.y})) {
                        c = Shade(part.base, 0.45f);
                        break;
                    }
            }
            art.SetPixel(x, y, c);
        }
    }
    return art;
}

// Rounds to four decimals in double, so 0.1f is written as 0.1 and not as 0.10000000149, which
// keeps the templates short and their differences readable.
Json Vec(std::initializer_list<float> values) {
    Json out = Json::array();
    for (float v : values) {
        const double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
        // A tiny negative value rounds to -0.0, which equals zero here and is replaced by a plain
        // 0.0, so no minus sign gets into the file.
        out.push_back(r == 0.0 ? 0.0 : r);
    }
    return out;
}

// The key is KeyOf of the name, and the path is relative to the assets folder.
struct CatalogLine {
    std::string key, name, path, type;
};

// Binary mode keeps line ends the same on every platform. The stream doesn't create folders, so
// callers make them first; a file that can't be opened gives false.
bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

// Builds the template's objects in memory while saving each part's PNG, and writes the template
// last. If a PNG fails, it returns before that, so a template from an earlier run stays as it was.
bool WritePicture(const PictureSource& picture, const std::filesystem::path& assets,
                  std::vector<CatalogLine>& catalog) {
    const std::string folder = "pictures/" + picture.name;
    // A folder that already exists is fine. This form throws on a real failure rather than
    // returning an error.
    std::filesystem::create_directories(assets / folder);
    // "ice_cream" -> "IceCream"
    std::string title;
    bool upper = true;
    for (char c : picture.name) {
        if (c == '_') {
            upper = true;
            continue;
        }
        // toupper needs a value in the range of unsigned char, hence the inner cast; a plain char
        // may be negative.
        title += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }

    Json objects = Json::array();
    // The picture lies on the desk, facing up, its top away from the runner.
    Json root = {{"id", "root"}, {"name", title}, {"rotation", Vec({90, 0, 0})}};
    // The references use the same names as the ids of the part objects added below. The three
    // controllers share this one list, so they work on the same parts in the same order.
    Json partRefs = Json::array();
    for (const PartSource& part : picture.parts) partRefs.push_back({{"ref", part.name}});
    root["components"] = Json::array(
        {Json{{"type", "ColoringController"},
              {"m_channelMask", "R"},
              {"m_parts", partRefs},
              {"m_fxProto", KeyOf(HitFxName)}},
         Json{{"type", "PencilGunColoringController"},
              {"m_channelMask", "R"},
              {"m_parts", partRefs},
              {"m_fxProto", KeyOf(HitFxName)},
              {"m_paintBack", {{"ref", "board"}}}},
         Json{{"type", "TestColoringController"}, {"m_channelMask", "R"}, {"m_parts", partRefs}}});
    objects.push_back(root);
    // The board lies at z 0.05 and the parts at minus their depth. As negative z is towards the
    // camera, the whole board is behind every part. The collider has the same width and height as
    // the visible sheet.
    objects.push_back(
        {{"id", "board"},
         {"name", "Board"},
         {"position", Vec({0, 0, 0.05f})},
         {"components",
          Json::array(
              {Json{{"type", "MeshFilter"}, {"m_shape", "Quad"}, {"m_size", Vec({4.4f, 4.4f, 1})}},
               Json{{"type", "MeshRenderer"}, {"m_materials", Json::array({KeyOf(BoardMaterialName)})}},
               Json{{"type", "BoxCollider"}, {"m_size", Vec({4.4f, 4.4f, 0.02f})}}})}});
    for (const PartSource& part : picture.parts) {
        const Box box = BoundsOf(part.polygons);
        // The middle of the box, not the average of the corners. Points are stored relative to it
        // and the object's position adds it back: the house's door gets the position (0, -1.15)
        // and corners at 0.3 and 0.6 to either side.
        const Vec2 centre{(box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f};
        Json polygons = Json::array();
        for (const Polygon& poly : part.polygons) {
            Json points = Json::array();
            for (Vec2 p : poly) points.push_back(Vec({p.x - centre.x, p.y - centre.y}));
            polygons.push_back({{"m_points", points}});
        }
        // For the house's walls this gives the name Pictures/House/WallsArt and, below, the file
        // pictures/house/walls_art.png. The names keep their capitals and the files are all in
        // lower case.
        const std::string artName = "Pictures/" + title + "/" + part.name + "Art";
        const std::string maskName = "Pictures/" + title + "/" + part.name + "Mask";
        std::string file = part.name;
        for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string artPath = folder + "/" + file + "_art.png";
        const std::string maskPath = folder + "/" + file + "_mask.png";
        // The mask is listed and referred to here, but just the artwork is saved below; the mask's
        // file comes from the bake.
        catalog.push_back({KeyOf(artName), artName, artPath, "texture"});
        catalog.push_back({KeyOf(maskName), maskName, maskPath, "texture"});
        // Aim points start as an empty list. Each run writes the template anew and so drops points
        // baked earlier, which is why the bake has to follow.
        objects.push_back(
            {{"id", part.name},
             {"name", part.name},
             {"position", Vec({centre.x, centre.y, -part.depth})},
             {"components",
              Json::array(
                  {Json{{"type", "ColoringPartMesh"}, {"m_polygons", polygons}}, Json{{"type", "MeshFilter"}},
                   Json{{"type", "MeshRenderer"}, {"m_materials", Json::array({KeyOf(PartMaterialName)})}},
                   Json{{"type", "MeshCollider"}},
                   Json{{"type", "ColoringPart"},
                        {"m_color", part.color},
                        {"m_main", KeyOf(artName)},
                        {"m_mask", KeyOf(maskName)},
                        {"m_maskParts", 5},
                        {"m_pointsPositions", Json::array()}},
                   Json{{"type", "BakeMaterial"},
                        {"m_accuracy", 1.0},
                        {"m_maskType", picture.layout},
                        {"m_partsCount", 5}}})}});
        // Uses the same bounds as the centre above, so the edges of the texture match those of the
        // part's box.
        platform::Texture2D art = DrawArt(part);
        if (!art.SavePng(assets / artPath)) {
            std::cerr << "skrivo_picture_art: cannot write " << (assets / artPath).string() << "\n";
            return false;
        }
    }
    Json templ = {
        {"$comment", "Made by tools/pictures/picture_art.cpp; masks and points by `skrivo bake-masks`."},
        {"objects", objects}};
    const std::string templatePath = folder + "/" + picture.name + ".json";
    catalog.push_back({KeyOf("Pictures/" + title), "Pictures/" + title, templatePath, "template"});
    return WriteText(assets / templatePath, templ.dump(2) + "\n");
}

// Adds the materials and effects the picture templates refer to by key, along with a glow and
// materials for the gun and aim. Each file is listed in the catalogue as well; a listing and its
// file must agree on the path, as nothing compares them.
bool WriteMaterials(const std::filesystem::path& assets, std::vector<CatalogLine>& catalog) {
    std::filesystem::create_directories(assets / "pictures/materials");
    Json part = {
        {"$comment",
         "Every colourable part: each sets its artwork, mask and unlocked parts on its own instance."},
        {"shader", "ColoringPart"},
        {"properties", {{"_PaperColor", "#f7f4ec"}, {"_SketchAmount", 0.45}}}};
    Json board = {{"$comment", "The sheet the picture is drawn on."},
                  {"shader", "Unlit"},
                  {"properties", {{"_Color", "#fffdf7"}}}};
    Json spark = {{"$comment", "The sparks where a pencil colours a picture."},
                  {"shader", "Particle"},
                  {"properties", Json::object()}};
    // A single burst: no steady rate, 18 sparks at time 0 and no looping. It doesn't play on its
    // own, so it has to be started when a hit happens.
    Json settings = {{"duration", 0.4},
                     {"looping", false},
                     {"playOnAwake", false},
                     {"startLifetime", {{"min", 0.25}, {"max", 0.5}}},
                     {"startSpeed", {{"min", 1.5}, {"max", 3.5}}},
                     {"startSize", {{"min", 0.06}, {"max", 0.14}}},
                     {"rateOverTime", 0},
                     {"bursts", Json::array({Json{{"time", 0}, {"count", 18}}})},
                     {"shape", "Sphere"},
                     {"radius", 0.05},
                     {"endSizeMultiplier", 0.2}};
    Json fxObject = {
        {"id", "root"},
        {"name", "HitFx"},
        {"components",
         Json::array({Json{{"type", "ParticleSystem"},
                           {"m_materials", Json::array({KeyOf(SparkMaterialName)})},
                           {"m_settings", settings}},
                      Json{{"type", "ColoringFx"}, {"m_fxses", Json::array({Json{{"path", ""}}})}}})}};
    Json hit = {
        {"$comment", "Made by tools/pictures/picture_art.cpp: the burst where a pencil lands on a picture."},
        {"objects", Json::array({fxObject})}};
    // In contrast to the hit, this runs by itself and loops. At 16 sparks a second living 0.5 to
    // 0.8 seconds, about ten are visible at a time.
    Json glowSettings = {{"duration", 1.0},
                         {"looping", true},
                         {"playOnAwake", true},
                         {"startLifetime", {{"min", 0.5}, {"max", 0.8}}},
                         {"startSpeed", {{"min", 0.2}, {"max", 0.5}}},
                         {"startSize", {{"min", 0.12}, {"max", 0.22}}},
                         {"startColor", "#fff59dff"},
                         {"startColorMax", "#ffffffff"},
                         {"randomStartColor", true},
                         {"rateOverTime", 16},
                         {"shape", "Sphere"},
                         {"radius", 0.08},
                         {"endSizeMultiplier", 0.1}};
    Json glow = {
        {"$comment",
         "Made by tools/pictures/picture_art.cpp: the glow over one of the last free mask parts."},
        {"objects",
         Json::array(
             {Json{{"id", "root"},
                   {"name", "GlowFx"},
                   {"components", Json::array({Json{{"type", "ParticleSystem"},
                                                    {"m_materials", Json::array({KeyOf(SparkMaterialName)})},
                                                    {"m_settings", glowSettings}}})}}})}};
    // Has to come before the writes of glow.json and hit.json, as WriteText doesn't make folders.
    std::filesystem::create_directories(assets / "pictures/fx");
    catalog.push_back({KeyOf("Pictures/Fx/Glow"), "Pictures/Fx/Glow", "pictures/fx/glow.json", "template"});
    for (const auto& [name, file, color] :
         {std::tuple{"Pictures/Materials/GunBody", "gun_body.json", "#5c6bc0"},
          std::tuple{"Pictures/Materials/GunBarrel", "gun_barrel.json", "#37474f"},
          std::tuple{"Pictures/Materials/Aim", "aim.json", "#ff5252"}}) {
        // The shader is picked by the end of the name: of these three only Aim is unlit, and the
        // gun's body and barrel are lit. A new entry whose name ends in "Aim" would be unlit too.
        Json material = {{"shader", std::string(name).ends_with("Aim") ? "Unlit" : "Lit"},
                         {"properties", {{"_Color", color}}}};
        catalog.push_back({KeyOf(name), name, std::string("pictures/materials/") + file, "material"});
        if (!WriteText(assets / "pictures/materials" / file, material.dump(2) + "\n")) return false;
    }
    if (!WriteText(assets / "pictures/fx/glow.json", glow.dump(2) + "\n")) return false;
    catalog.push_back(
        {KeyOf(SparkMaterialName), SparkMaterialName, "pictures/materials/spark.json", "material"});
    catalog.push_back({KeyOf(HitFxName), HitFxName, "pictures/fx/hit.json", "template"});
    // Stops at the first file that fails, so the second isn't tried after the first has failed.
    if (!WriteText(assets / "pictures/materials/spark.json", spark.dump(2) + "\n") ||
        !WriteText(assets / "pictures/fx/hit.json", hit.dump(2) + "\n"))
        return false;
    catalog.push_back(
        {KeyOf(PartMaterialName), PartMaterialName, "pictures/materials/coloring_part.json", "material"});
    catalog.push_back(
        {KeyOf(BoardMaterialName), BoardMaterialName, "pictures/materials/board.json", "material"});
    return WriteText(assets / "pictures/materials/coloring_part.json", part.dump(2) + "\n") &&
           WriteText(assets / "pictures/materials/board.json", board.dump(2) + "\n");
}

}  // namespace

// Exit code 2 means wrong arguments and 1 a file that couldn't be written.
int main(int argc, char** argv) {
    // The count is checked before argv[2] is read, so the option is only looked at when it is
    // there.
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--catalog")) {
        std::cerr << "usage: skrivo_picture_art ASSETS_FOLDER [--catalog]\n";
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    std::vector<CatalogLine> catalog;
    // Materials go first, so their lines also lead the printed catalogue, followed by each
    // picture's textures and template.
    if (!WriteMaterials(assets, catalog)) return 1;
    for (const PictureSource& picture : Pictures())
        if (!WritePicture(picture, assets, catalog)) return 1;
    // Printed after all files are written, so a failed run prints no lines. Each line ends in a
    // comma, ready to go among other entries of a list. Names and paths are printed without
    // escaping, so they must not hold quotes or backslashes.
    if (argc == 3) {
        for (const CatalogLine& line : catalog)
            std::cout << "    {\"key\": \"" << line.key << "\", \"name\": \"" << line.name
                      << "\", \"path\": \"" << line.path << "\", \"type\": \"" << line.type
                      << "\", \"labels\": [\"Pictures\", \"Runner\"]},\n";
    }
    return 0;
}

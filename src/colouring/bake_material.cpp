/*
 * Shoots a grid of camera rays into the scene and turns the texels they hit into a mask whose grey
 * levels number its parts. CreateMask collects texels and hit points, then ChangeMask divides the
 * texels by position or by growing regions, paints them and has SetupPoints place one child object
 * per part. The samples stay in memory, so ChangeMask can run again with another part count or
 * mask type without new rays. ClearMask whitens the sampled texels and forgets them.
 */
#include "colouring/bake_material.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "colouring/coloring_part.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"

namespace skrivo {

namespace {

// The number of positive multiples of `s` strictly below `v`: v in (k s, (k + 1) s] gives k.
int32_t Band(float s, float v) {
    // Counting up with a strict comparison puts a value on a border into the lower band: with s =
    // 0.25, v = 0.5 gives 1, and v = 0 gives 0.
    int32_t count = 0;
    while (static_cast<float>(count + 1) * s < v) ++count;
    return count;
}

// Rows and columns grown from 1 x 1, a row then a column, until they hold `parts` cells.
std::pair<int32_t, int32_t> BlockGrid(int32_t parts) {
    // For 5 parts the grid grows 1 x 1, 2 x 1, 2 x 2, 3 x 2 and stops at six cells.
    int32_t rows = 1, columns = 1;
    bool addRow = true;
    while (rows * columns < parts) {
        (addRow ? rows : columns) += 1;
        addRow = !addRow;
    }
    return {rows, columns};
}

int32_t BlocksPart(int32_t parts, float across, float along) {
    // Not a structured binding: the web toolchain's clang cannot capture one in the lambda.
    const std::pair<int32_t, int32_t> grid = BlockGrid(parts);
    const int32_t rows = grid.first, columns = grid.second;
    // Always fewer than `rows`, because the grid stops growing as soon as it holds enough cells.
    const int32_t shortRows = rows * columns - parts;  // the last rows lack one cell
    auto columnsOf = [&](int32_t r) { return r >= rows - shortRows ? columns - 1 : columns; };
    const int32_t row = Band(1.0f / static_cast<float>(rows), along);
    int32_t before = 0;
    for (int32_t r = 0; r < row && r < rows; ++r) before += columnsOf(r);
    if (row >= rows) return parts;  // cannot happen for values in [0, 1]
    return before + Band(1.0f / static_cast<float>(columnsOf(row)), across);
}

// Both halves go through uint32_t first, so a negative Y could not spread its sign bits over the X
// half.
uint64_t KeyOf(BakeMaterial::UV uv) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(uv.X)) << 32) | static_cast<uint32_t>(uv.Y);
}

}  // namespace

std::span<const std::pair<std::string_view, BakeMaterial::MaskType>> EnumEntries(BakeMaterial::MaskType) {
    using T = BakeMaterial::MaskType;
    // Static, because the returned span only points at the table and must stay valid after the
    // call.
    static constexpr std::pair<std::string_view, T> kNames[] = {{"Horizontal", T::Horizontal},
                                                                {"Vertical", T::Vertical},
                                                                {"HorizontalBlocks", T::HorizontalBlocks},
                                                                {"VerticalBlocks", T::VerticalBlocks},
                                                                {"Sectors", T::Sectors}};
    return kNames;
}

void BakeMaterial::Describe(platform::FieldList<BakeMaterial>& fields) {
    fields.Add("m_cam", &BakeMaterial::m_cam);
    fields.Add("m_meshRenderer", &BakeMaterial::m_meshRenderer);
    fields.Add("m_accuracy", &BakeMaterial::m_accuracy);
    fields.Add("m_maskType", &BakeMaterial::m_maskType);
    fields.Add("m_partsCount", &BakeMaterial::m_partsCount);
}

// Only stores its arguments. CreateMask refuses to run without a camera or mask, and SetupPoints
// reports a missing target.
void BakeMaterial::Setup(platform::Camera* camera, std::shared_ptr<platform::Texture2D> mask,
                         platform::Renderer* target) {
    m_cam = camera;
    m_maskTexture = std::move(mask);
    m_meshRenderer = target;
}

// Takes positions scaled to 0..1 in the bounding box of the sampled texels. Vertical blocks are
// the horizontal ones with the two axes swapped. Sectors depend on neighbouring texels, not on one
// position, so they give -1 here and are made by BakeSectors.
int32_t BakeMaterial::PartOf(MaskType type, int32_t parts, float a, float b) {
    const float step = 1.0f / static_cast<float>(parts);
    switch (type) {
        case MaskType::Horizontal:
            return Band(step, a);
        case MaskType::Vertical:
            return Band(step, b);
        case MaskType::HorizontalBlocks:
            return BlocksPart(parts, a, b);
        case MaskType::VerticalBlocks:
            return BlocksPart(parts, b, a);
        case MaskType::Sectors:
            break;
    }
    return -1;
}

// Leaves the texture's pixels and m_lastParts as they are.
void BakeMaterial::ClearMemoryOnly() {
    m_uv.clear();
    m_vectors.clear();
    m_parts.clear();
    m_dict.clear();
    m_globalCounter = 0;
}

bool BakeMaterial::CreateMask() {
    ClearMemoryOnly();
    if (m_cam == nullptr || !m_maskTexture || m_accuracy <= 0.0f) {
        platform::Log::Error("BakeMaterial: a camera, a mask texture and a positive accuracy are needed");
        return false;
    }
    const float width = m_cam->PixelWidth();
    const float height = m_cam->PixelHeight();
    const int32_t maskWidth = m_maskTexture->Width();
    const int32_t maskHeight = m_maskTexture->Height();
    // Work on a copy: a bake that is abandoned inside the loop leaves the mask texture untouched.
    std::vector<platform::Color32> pixels = m_maskTexture->GetPixels32();
    platform::PhysicsSystem& physics = platform::PhysicsSystem::Of(GetWorld());
    for (float p = 0.0f; p < width; p += m_accuracy) {
        for (float q = 0.0f; q < height; q += m_accuracy) {
            // Through the middle of each grid cell, so a part that fills the view is met by
            // every sample.
            const platform::Vec2 screen{p + m_accuracy * 0.5f, q + m_accuracy * 0.5f};
            platform::RaycastHit hit;
            if (!physics.Raycast(m_cam->ScreenPointToRay(screen), hit)) continue;
            auto* renderer = hit.collider->GetComponent<platform::Renderer>();
            auto material = renderer != nullptr ? renderer->GetSharedMaterial() : nullptr;
            if (material == nullptr || material->GetMainTexture() == nullptr ||
                dynamic_cast<platform::MeshCollider*>(hit.collider) == nullptr) {
                platform::Log::Error(
                    "BakeMaterial: '{0}' has no renderer, material, main texture or mesh collider; "
                    "nothing baked",
                    hit.collider->GetGameObject()->GetName());
                ClearMemoryOnly();
                return false;
            }
            // A coordinate of exactly 1 would land one past the edge, so in a mask 256 wide 256 is
            // clamped to 255.
            const UV texel{
                std::clamp(static_cast<int32_t>(hit.textureCoord.x * static_cast<float>(maskWidth)), 0,
                           maskWidth - 1),
                std::clamp(static_cast<int32_t>(hit.textureCoord.y * static_cast<float>(maskHeight)), 0,
                           maskHeight - 1)};
            pixels[static_cast<size_t>(texel.Y * maskWidth + texel.X)] = {0, 0, 0, 255};
            // The two lists run in parallel, index for index. Several rays may hit one texel, so
            // m_uv can hold duplicates.
            m_uv.push_back(texel);
            m_vectors.push_back(hit.point);
        }
    }
    m_maskTexture->SetPixels32(pixels);
    m_maskTexture->Apply();
    return ChangeMask();
}

// Spreads the parts evenly from black to white: five parts get 0, 0.25, 0.5, 0.75 and 1. A single
// part is black, which also avoids dividing by zero. The caller has to Apply the texture
// afterwards.
void BakeMaterial::Paint(UV texel, int32_t part) {
    const float grey =
        m_partsCount > 1 ? static_cast<float>(part) / static_cast<float>(m_partsCount - 1) : 0.0f;
    m_maskTexture->SetPixel(texel.X, texel.Y, platform::Color{grey, grey, grey, 1.0f});
}

bool BakeMaterial::ChangeMask() {
    if (m_uv.empty()) {
        platform::Log::Error("BakeMaterial: the camera sees nothing of the part; nothing baked");
        return false;
    }
    if (m_partsCount < 1) {
        platform::Log::Error("Exception! Please, change PartsCount and try again");
        return false;
    }
    m_parts.clear();
    // Every part gets an entry, even an empty one, so a failed lookup below means the number is
    // out of range.
    for (int32_t k = 0; k < m_partsCount; ++k) m_parts[k] = {};
    // Starting from the opposite extremes lets the first texel set all four bounds.
    int32_t minX = std::numeric_limits<int32_t>::max(), minY = minX;
    int32_t maxX = std::numeric_limits<int32_t>::min(), maxY = maxX;
    for (const UV& uv : m_uv) {
        minX = std::min(minX, uv.X), maxX = std::max(maxX, uv.X);
        minY = std::min(minY, uv.Y), maxY = std::max(maxY, uv.Y);
    }
    if (m_maskType == MaskType::Sectors) {
        if (!BakeSectors()) return false;
    } else {
        for (const UV& uv : m_uv) {
            // Measured inside the bounding box, so the seen area is divided and not the whole
            // texture: with X from 100 to 300, a texel at 200 gives 0.5. A box without width gives
            // 0 and so the first band.
            const float a =
                maxX > minX ? static_cast<float>(uv.X - minX) / static_cast<float>(maxX - minX) : 0.0f;
            const float b =
                maxY > minY ? static_cast<float>(uv.Y - minY) / static_cast<float>(maxY - minY) : 0.0f;
            const int32_t k = PartOf(m_maskType, m_partsCount, a, b);
            auto it = m_parts.find(k);
            if (it == m_parts.end()) {
                platform::Log::Error("Exception! Please, change PartsCount and try again");
                return false;
            }
            it->second.push_back(uv);
            Paint(uv, k);
        }
    }
    m_maskTexture->Apply();
    if (!m_maskPath.empty() && !m_maskTexture->SavePng(m_maskPath)) {
        platform::Log::Error("BakeMaterial: cannot write the mask to '{0}'", m_maskPath.string());
        return false;
    }
    // Reads m_parts, so it has to run before the lists are moved to m_lastParts.
    const bool pointsMade = SetupPoints();
    m_lastParts = std::move(m_parts);
    m_parts.clear();
    return pointsMade;
}

// Flood fill from one seed per part. m_dict holds the texels still free, as a sorted list of Y for
// each X; taking a texel removes it, so none is given out twice.
bool BakeMaterial::BakeSectors() {
    m_dict.clear();
    for (const UV& uv : m_uv) m_dict[uv.X].push_back(uv.Y);
    // Counts distinct texels, whereas m_uv.size() also counts repeated hits.
    size_t unassigned = 0;
    for (auto& [x, ys] : m_dict) {
        std::sort(ys.begin(), ys.end());
        ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
        unassigned += ys.size();
    }
    auto take = [this](UV uv) {
        auto column = m_dict.find(uv.X);
        if (column == m_dict.end()) return false;
        auto it = std::lower_bound(column->second.begin(), column->second.end(), uv.Y);
        if (it == column->second.end() || *it != uv.Y) return false;
        // Erasing keeps the column sorted, which the binary searches here and in isFree rely on.
        column->second.erase(it);
        return true;
    };
    auto isFree = [this](UV uv) {
        auto column = m_dict.find(uv.X);
        return column != m_dict.end() &&
               std::binary_search(column->second.begin(), column->second.end(), uv.Y);
    };
    // Seeds are spread evenly over the sampling order: 10 samples and 3 parts start from samples
    // 0, 3 and 6.
    const size_t count = m_uv.size();
    std::vector<std::vector<UV>> frontiers(static_cast<size_t>(m_partsCount));
    for (int32_t k = 0; k < m_partsCount; ++k)
        frontiers[static_cast<size_t>(k)].push_back(
            m_uv[static_cast<size_t>(std::floor(static_cast<double>(count) / m_partsCount * k))]);
    m_globalCounter = 0;
    // Each round lets every part in turn advance by one ring of neighbours, so the parts spread at
    // the same pace and a contested texel goes to the lower part number.
    auto grow = [&] {
        bool any = true;
        while (any && static_cast<size_t>(m_globalCounter) < count) {
            any = false;
            for (int32_t k = 0; k < m_partsCount; ++k) {
                std::vector<UV> next;
                for (const UV& uv : frontiers[static_cast<size_t>(k)]) {
                    // A texel can be queued more than once, by several neighbours or by another
                    // part; only the first to take it keeps it.
                    if (!take(uv)) continue;
                    ++m_globalCounter;
                    m_parts[k].push_back(uv);
                    Paint(uv, k);
                    for (UV n :
                         {UV{uv.X, uv.Y - 1}, UV{uv.X, uv.Y + 1}, UV{uv.X - 1, uv.Y}, UV{uv.X + 1, uv.Y}})
                        if (isFree(n)) next.push_back(n);
                }
                frontiers[static_cast<size_t>(k)] = std::move(next);
                any = any || !frontiers[static_cast<size_t>(k)].empty();
            }
        }
    };
    grow();
    // Islands that no seed reached (a part drawn as separate pieces) go, one at a time, to
    // the smallest mask part, so every sampled texel belongs to exactly one.
    while (static_cast<size_t>(m_globalCounter) < unassigned) {
        UV seed{};
        for (const UV& uv : m_uv)
            if (isFree(uv)) {
                seed = uv;
                break;
            }
        // On a tie the lowest part number wins.
        int32_t smallest = 0;
        for (int32_t k = 1; k < m_partsCount; ++k)
            if (m_parts[k].size() < m_parts[smallest].size()) smallest = k;
        for (auto& frontier : frontiers) frontier.clear();
        frontiers[static_cast<size_t>(smallest)].push_back(seed);
        const int32_t before = m_globalCounter;
        grow();
        // A round that took nothing would repeat forever, so stop.
        if (m_globalCounter == before) break;
    }
    m_dict.clear();
    return true;
}

bool BakeMaterial::SetupPoints() {
    ColoringPart* part = m_meshRenderer != nullptr ? m_meshRenderer->GetComponent<ColoringPart>() : nullptr;
    if (part == nullptr) {
        platform::Log::Error("Can't setup points! 'ColoringPart' not found in target!");
        return false;
    }
    part->SetMaskParts(m_partsCount);
    for (platform::Transform* old : part->PointsPositions())
        if (old != nullptr) GetWorld().Destroy(old->GetGameObject());
    // emplace keeps the first entry, so a texel hit by several rays stands for its first hit
    // point.
    std::unordered_map<uint64_t, size_t> firstIndex;
    for (size_t i = 0; i < m_uv.size(); ++i) firstIndex.emplace(KeyOf(m_uv[i]), i);
    std::vector<platform::Transform*> points;
    bool complete = true;
    for (int32_t k = 0; k < m_partsCount; ++k) {
        const std::vector<UV>& texels = m_parts[k];
        // An empty part gets no point, so the stored list is shorter than the part count and the
        // result is false, but the remaining parts are still set up.
        if (texels.empty()) {
            platform::Log::Error("BakeMaterial: mask part {0} of '{1}' got no texel; use fewer parts", k,
                                 part->GetGameObject()->GetName());
            complete = false;
            continue;
        }
        // The middle of the list, not an average, so the point lies on a texel that belongs to the
        // part: of 5 texels it is the one at index 2.
        const UV middle = texels[texels.size() / 2];
        platform::GameObject* point =
            GetWorld().CreateGameObject(platform::Format("part_{0}", k), &part->GetTransform());
        // The lookup cannot fail, as the texels in m_parts all come from m_uv.
        point->GetTransform().SetPosition(m_vectors[firstIndex.at(KeyOf(middle))]);
        points.push_back(&point->GetTransform());
        if (m_progress) m_progress(k + 1, m_partsCount);
    }
    part->SetPointsPositions(std::move(points));
    return complete;
}

void BakeMaterial::ClearMask() {
    // Has to come before the memory is cleared, since m_uv is the only record here of which texels
    // to whiten.
    for (const UV& uv : m_uv) m_maskTexture->SetPixel(uv.X, uv.Y, platform::Color::White());
    m_maskTexture->Apply();
    ClearMemoryOnly();
}

}  // namespace skrivo

#pragma once
// Ribbons: TrailRenderer leaves points behind as its object moves (the lines pencils draw
// on the ground); LineRenderer draws through given points. Both draw with the "Trail"
// shader unless given a material, and blend width and colour from start to end.

#include <deque>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/renderer.h"

namespace platform {

enum class LineAlignment {
    View,        // the ribbon faces the camera
    TransformZ,  // the ribbon faces along its object's forward axis (lies flat when that points down)
};
std::span<const std::pair<std::string_view, LineAlignment>> EnumEntries(LineAlignment);

class TrailRenderer : public Renderer {
public:
    // The renderer's fields and "m_time", "m_minVertexDistance", "m_startWidth", "m_endWidth",
    // "m_startColor", "m_endColor", "m_alignment", "m_emitting".
    static void Describe(FieldList<TrailRenderer>& fields);

    // Seconds a point lives. Templates may hold a negative number; it reads as none.
    float GetTime() const { return m_time > 0.0f ? m_time : 0.0f; }
    void SetTime(float seconds) { m_time = seconds > 0.0f ? seconds : 0.0f; }
    float GetMinVertexDistance() const { return m_minVertexDistance > 0.0f ? m_minVertexDistance : 0.0f; }
    void SetMinVertexDistance(float distance) { m_minVertexDistance = distance > 0.0f ? distance : 0.0f; }
    float GetStartWidth() const { return m_startWidth; }
    void SetStartWidth(float width) { m_startWidth = width; }
    float GetEndWidth() const { return m_endWidth; }
    void SetEndWidth(float width) { m_endWidth = width; }
    void SetWidth(float width) { m_startWidth = m_endWidth = width; }
    // Start is the newest end of the trail, end the oldest.
    Color GetStartColor() const { return m_startColor; }
    void SetStartColor(Color color) { m_startColor = color; }
    Color GetEndColor() const { return m_endColor; }
    void SetEndColor(Color color) { m_endColor = color; }
    LineAlignment GetAlignment() const { return m_alignment; }
    void SetAlignment(LineAlignment alignment) { m_alignment = alignment; }

    // While off, no points are added and the trail ages away; switching it on again starts
    // a new stretch that does not join the old one.
    bool IsEmitting() const { return m_emitting; }
    void SetEmitting(bool emitting);
    void Clear();

    // Points laid so far, oldest first (the moving head is not one of them).
    int PositionCount() const { return static_cast<int>(m_points.size()); }
    Vec3 GetPosition(int index) const { return m_points.at(static_cast<size_t>(index)).position; }
    // Lays a point now, wherever the object is.
    void AddPosition(Vec3 position);

    bool GetRenderMesh(const CameraView& view, RenderMesh& out) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Point {
        Vec3 position;
        Vec3 facing;  // the object's forward when laid
        double time;
        bool startsStretch;
    };
    double Now() const;
    void Expire(double now);

    float m_time = 5.0f;
    float m_minVertexDistance = 0.1f;
    float m_startWidth = 1.0f;
    float m_endWidth = 1.0f;
    Color m_startColor = Color::White();
    Color m_endColor = Color::White();
    LineAlignment m_alignment = LineAlignment::View;
    bool m_emitting = true;
    bool m_nextStartsStretch = true;
    std::deque<Point> m_points;
    std::shared_ptr<Mesh> m_mesh;
};

class LineRenderer : public Renderer {
public:
    static void Describe(FieldList<LineRenderer>& fields);
    void SetPositions(std::vector<Vec3> positions) { m_positions = std::move(positions); }
    const std::vector<Vec3>& GetPositions() const { return m_positions; }
    int PositionCount() const { return static_cast<int>(m_positions.size()); }
    void SetPosition(int index, Vec3 position);
    // World positions, or positions in the object's own space.
    bool GetUseWorldSpace() const { return m_worldSpace; }
    void SetUseWorldSpace(bool worldSpace) { m_worldSpace = worldSpace; }
    bool GetLoop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    void SetWidth(float start, float end) { m_startWidth = start, m_endWidth = end; }
    void SetColors(Color start, Color end) { m_startColor = start, m_endColor = end; }
    LineAlignment GetAlignment() const { return m_alignment; }
    void SetAlignment(LineAlignment alignment) { m_alignment = alignment; }

    bool GetRenderMesh(const CameraView& view, RenderMesh& out) override;

protected:
    void Awake() override;

private:
    std::vector<Vec3> m_positions;
    bool m_worldSpace = true;
    bool m_loop = false;
    float m_startWidth = 0.1f, m_endWidth = 0.1f;
    Color m_startColor = Color::White(), m_endColor = Color::White();
    LineAlignment m_alignment = LineAlignment::View;
    std::shared_ptr<Mesh> m_mesh;
};

// One stretch of ribbon through `points` into `mesh` (appended): widths and colours per
// point; `facing` per point gives the side the ribbon shows. Used by both renderers.
struct RibbonPoint {
    Vec3 position;
    Vec3 facing;
    float width;
    Color color;
    float u;
};
void AppendRibbon(const std::vector<RibbonPoint>& points, std::vector<Vec3>& positions,
                  std::vector<Vec3>& normals, std::vector<Color>& colors, std::vector<Vec4>& uv,
                  std::vector<uint32_t>& indices);

}  // namespace platform

#pragma once
// The flat shape of a colourable part, given as convex polygons in the object's own x/y
// plane: builds the render mesh (texture coordinates spanning the polygons' bounds, so the
// part's artwork and mask cover exactly the part) and the same triangles for ray casts,
// facing the object's -z side (where the colouring camera stands).
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {
template <class T>
class FieldList;
class Mesh;
}  // namespace platform

namespace skrivo {

struct ColoringPolygon {
    std::vector<platform::Vec2> m_points;
    static void Describe(platform::FieldList<ColoringPolygon>& fields);
};

class ColoringPartMesh : public platform::Component {
public:
    static void Describe(platform::FieldList<ColoringPartMesh>& fields);

    // The mesh of `polygons`: fans over each convex polygon, texture coordinates over the
    // bounds of all of them.
    static std::shared_ptr<platform::Mesh> Build(const std::vector<ColoringPolygon>& polygons);

protected:
    void Awake() override;

private:
    std::vector<ColoringPolygon> m_polygons;
};

}  // namespace skrivo

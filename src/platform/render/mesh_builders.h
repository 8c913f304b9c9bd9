#pragma once
// Procedural meshes: the primitive shapes and the game's hexagonal pencil. Every builder
// returns a fresh mesh centred as documented, with outward normals and texture channel 0.

#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "platform/render/mesh.h"

namespace platform {

// The builders a template may name for a mesh filter.
enum class MeshShape { None, Box, Plane, Quad, Cylinder, Sphere, Capsule, Pencil, DrawingPencil };
std::span<const std::pair<std::string_view, MeshShape>> EnumEntries(MeshShape);

struct PencilMeshOptions {
    float length = 1.0f;       // from the tip to the back end
    float radius = 0.08f;      // centre to a corner of the hexagon
    float coneLength = 0.22f;  // the sharpened part, from the tip to the body
    float leadLength = 0.07f;  // the coloured lead at the very tip
    // At full wear (blend shape weight 100) the tip has moved this fraction of the body's
    // length towards the back end; the back end stays where it is.
    float wearFraction = 0.8f;
    // The wear moves the back end towards the tip instead, so a pencil drawing on the ground
    // keeps its point on the ground while it gets shorter.
    bool wearKeepsTip = false;
    Color woodColor = Color::FromBytes(236, 200, 150);
};

namespace MeshBuilder {

// Axis-aligned box centred on the origin.
std::shared_ptr<Mesh> Box(Vec3 size = Vec3::One());
// Horizontal plane in X/Z facing +Y, centred on the origin, `segments` quads along each side.
std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f, int segments = 1);
// Upright quad in X/Y facing -Z (towards a camera that looks along +Z), centred.
std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
// Cylinder along Y from -height/2 to +height/2, with caps.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitudeSegments = 24, int latitudeSegments = 16);
// Capsule along Y; `height` includes both hemispheres (at least 2 * radius).
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 6);

// A surface of revolution about Y: `profile` is a polyline of (radius, height) points, revolved
// a full turn in `segments` steps. The outside of the surface is on the right of the direction
// the profile runs in the radius/height plane, so a profile that climbs the outside of a wall,
// crosses the rim and comes down its inside makes a hollow vessel; points of radius 0 close
// the ends. Neighbouring profile segments that meet at less than 40 degrees share smooth
// normals, sharper corners stay crisp. Texture v follows the profile's length.
std::shared_ptr<Mesh> Lathe(std::span<const Vec2> profile, int segments = 24);
// A tube of radius `tubeRadius` bent along a circle of `radius` in the X/Y plane around the Z
// axis, over `arcDegrees` centred on +X (a cup's handle, a ring). Below a full turn the ends
// are open.
std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tubeRadius = 0.1f, float arcDegrees = 360.0f,
                            int segments = 24, int tubeSegments = 12);
// A box of `size` centred on the origin whose edges and corners are rounded with `radius`
// (at most half the smallest side), `segments` steps round each edge.
std::shared_ptr<Mesh> RoundedBox(Vec3 size = Vec3::One(), float radius = 0.1f, int segments = 4);

// Hexagonal pencil along +Y: the tip at the origin, the back end at y = length.
// Sub-mesh 0 is the painted body with its back cap, sub-mesh 1 the sharpened cone. Vertex
// colours carry the look: alpha 1 where the material colour applies (body, lead), alpha 0
// where the colour is the vertex's own (the bare wood). Texture v runs 0..1 from the body's
// start to the back end. Blend shape 0, "Wear", moves the cone towards the back end.
std::shared_ptr<Mesh> Pencil(const PencilMeshOptions& options = {});

// A shape by its overall size: a box's size; a plane's width (x) and depth (z); a quad's width
// (x) and height (y); a cylinder's, sphere's or capsule's diameter (x) and height (y); a
// pencil's width across the hexagon's corners (x) and length (y), sharpened in the default
// pencil's proportions; a drawing pencil is the same pencil worn from its back end. `segments` is a plane's
// quads along each side and the round shapes' segments around (at least 3); 0 keeps each builder's default.
// Null for None.
std::shared_ptr<Mesh> FromShape(MeshShape shape, Vec3 size, int segments);

}  // namespace MeshBuilder

}  // namespace platform

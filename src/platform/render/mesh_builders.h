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
enum class MeshShape { None, Box, Plane, Quad, Cylinder, Sphere, Capsule, Pencil };
std::span<const std::pair<std::string_view, MeshShape>> EnumEntries(MeshShape);

struct PencilMeshOptions {
    float length = 1.0f;       // from the tip to the back end
    float radius = 0.08f;      // centre to a corner of the hexagon
    float coneLength = 0.22f;  // the sharpened part, from the tip to the body
    float leadLength = 0.07f;  // the coloured lead at the very tip
    // At full wear (blend shape weight 100) the tip has moved this fraction of the body's
    // length towards the back end; the back end stays where it is.
    float wearFraction = 0.8f;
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

// Hexagonal pencil along +Y: the tip at the origin, the back end at y = length.
// Sub-mesh 0 is the painted body with its back cap, sub-mesh 1 the sharpened cone. Vertex
// colours carry the look: alpha 1 where the material colour applies (body, lead), alpha 0
// where the colour is the vertex's own (the bare wood). Texture v runs 0..1 from the body's
// start to the back end. Blend shape 0, "Wear", moves the cone towards the back end.
std::shared_ptr<Mesh> Pencil(const PencilMeshOptions& options = {});

// A shape by its overall size: a box's size; a plane's width (x) and depth (z); a quad's width
// (x) and height (y); a cylinder's, sphere's or capsule's diameter (x) and height (y); a
// pencil's width across the hexagon's corners (x) and length (y), sharpened in the default
// pencil's proportions. `segments` is a plane's quads along each side and the round shapes'
// segments around (at least 3); 0 keeps each builder's default. Null for None.
std::shared_ptr<Mesh> FromShape(MeshShape shape, Vec3 size, int segments);

}  // namespace MeshBuilder

}  // namespace platform

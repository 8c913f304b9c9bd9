#pragma once
// A collision shape in a PhysicsWorld: sphere, box, capsule or triangle mesh, solid or trigger,
// either fixed in the world (no body) or carried by a PhysicsBody at a pose relative to it.
// Geometry is given in the shape's own space (centre, size, radius, height, direction) and
// scaled by the scale of its transform, the way collider components describe it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/physics_types.h"
#include "platform/physics/triangle_mesh.h"

namespace platform {

class PhysicsBody;
class PhysicsWorld;

namespace physics_detail {
class BroadPhase;

// World-space form of a box or convex hull, rebuilt when the shape moves.
struct Polyhedron {
    struct Face {
        Vec3 normal;
        float offset;
        int first, count;  // corners in faceIndices
    };
    std::vector<Vec3> vertices;
    std::vector<Face> faces;
    std::vector<int> faceIndices;
    std::vector<Vec4> planes;  // outward normal and offset: Dot(n, p) == w on the face
    std::vector<std::array<int, 3>> triangles;  // hull faces (empty for boxes)
    std::vector<std::pair<int, int>> edges;
    std::vector<Vec3> axes;
    std::vector<Vec3> edgeDirections;
};

struct WorldShape {
    Vec3 position;  // world pose of the shape's transform
    Quat rotation;
    Vec3 scale{1, 1, 1};
    Vec3 center;    // world centre of sphere, box or capsule
    float radius = 0;
    Vec3 p0, p1;    // capsule segment
    Vec3 half;      // box half extents
    Polyhedron poly;
    Vec3 min, max;  // bounds
};
}  // namespace physics_detail

class PhysicsShape {
public:
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;

    uint32_t Id() const { return m_id; }
    ShapeType Type() const { return m_type; }
    PhysicsBody* Body() const { return m_body; }

    // Geometry. Negative sizes are taken as their magnitude.
    void SetSphere(Vec3 center, float radius);
    void SetBox(Vec3 center, Vec3 size);
    // direction: 0 = x, 1 = y, 2 = z; height includes both end caps.
    void SetCapsule(Vec3 center, float radius, float height, int direction);
    // A non-convex mesh is solid only while it stays still (no body, or a kinematic one).
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh, bool convex);
    Vec3 Center() const { return m_center; }
    float Radius() const { return m_radius; }
    Vec3 Size() const { return m_size; }
    float Height() const { return m_height; }
    int Direction() const { return m_direction; }
    bool Convex() const { return m_convex; }
    const std::shared_ptr<const TriangleMesh>& Mesh() const { return m_mesh; }

    // Pose of the shape's transform: relative to the body when it has one, else in the world.
    void SetPose(Vec3 position, Quat rotation, Vec3 scale = Vec3::One());
    Vec3 LocalPosition() const { return m_localPosition; }
    Quat LocalRotation() const { return m_localRotation; }
    Vec3 Scale() const { return m_scale; }

    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    int Layer() const { return m_layer; }
    void SetLayer(int layer);
    bool Enabled() const { return m_enabled; }
    // Disabling ends the shape's contacts at once (exit events are queued in the world).
    void SetEnabled(bool enabled);
    const PhysicMaterial& Material() const { return m_material; }
    void SetMaterial(const PhysicMaterial& material) { m_material = material; }
    void* UserData() const { return m_userData; }
    void SetUserData(void* data) { m_userData = data; }

    // Queries on the current pose.
    Bounds WorldBounds() const;
    // The point itself when it lies inside the shape (meshes: nearest point of the surface).
    Vec3 ClosestPoint(Vec3 point) const;
    bool Raycast(const Ray& ray, float maxDistance, ShapeHit& hit) const;

    // Internal: world-space geometry, rebuilt after the shape or its body moved.
    const physics_detail::WorldShape& World() const {
        if (m_worldDirty) RebuildWorld();
        return m_worldShape;
    }
    void MarkMoved() {
        m_worldDirty = true;
        m_moved = true;
    }
    // A convex mesh needs only vertices; a non-convex one needs triangles.
    bool HasMeshGeometry() const {
        return m_mesh && (m_convex ? !m_mesh->Positions().empty() : !m_mesh->Empty());
    }
    bool IsSolidFor(bool bodyMoves) const { return !(m_type == ShapeType::Mesh && !m_convex && bodyMoves); }

private:
    friend class PhysicsWorld;
    friend class physics_detail::BroadPhase;
    PhysicsShape(PhysicsWorld* world, uint32_t id) : m_world(world), m_id(id) {}
    void Changed();
    void RebuildWorld() const;

    PhysicsWorld* m_world;
    uint32_t m_id;
    PhysicsBody* m_body = nullptr;
    ShapeType m_type = ShapeType::Sphere;
    Vec3 m_center;
    float m_radius = 0.5f;
    Vec3 m_size{1, 1, 1};
    float m_height = 2.0f;
    int m_direction = 1;
    bool m_convex = false;
    std::shared_ptr<const TriangleMesh> m_mesh;
    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_scale{1, 1, 1};
    bool m_isTrigger = false;
    int m_layer = 0;
    bool m_enabled = true;
    PhysicMaterial m_material;
    void* m_userData = nullptr;
    mutable bool m_worldDirty = true;
    bool m_moved = true;  // since the last step: sleeping contacts must be looked at again
    mutable physics_detail::WorldShape m_worldShape;
    // Kept by the broad phase: the slot in its resting set, and the bounds it saw last step
    // while the shape was outside that set.
    int32_t m_broadSlot = -1;
    bool m_broadSeen = false;
    Vec3 m_broadMin, m_broadMax;
};

}  // namespace platform

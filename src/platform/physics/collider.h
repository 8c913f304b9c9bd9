#pragma once
// Collider components: the shape of an object for contacts, triggers and ray casts. A collider
// belongs to the nearest Rigidbody on its object or above it; without one it stays where its
// transform puts it. Sizes are in the object's own space and follow its scale. Switching a
// collider off ends its contacts at once (the exit hooks run before OnDisable returns).

#include <cstdint>
#include <memory>

#include "platform/physics/collision.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/triangle_mesh.h"
#include "platform/scene/component.h"

namespace platform {

class ComponentRegistry;
class PhysicsShape;
class PhysicsSystem;
class Rigidbody;
template <typename T>
class FieldList;

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    const PhysicMaterial& GetMaterial() const { return m_material; }
    void SetMaterial(const PhysicMaterial& material);

    // The body the collider moves with, or nullptr for a fixed collider.
    Rigidbody* GetAttachedRigidbody() const { return m_attached; }
    // World bounds; empty (at the object) before the collider was ever enabled.
    Bounds GetBounds() const;
    // The point of the collider nearest to `point`; the point itself when it is inside.
    Vec3 ClosestPoint(Vec3 point) const;
    // This collider alone, whatever its layer or trigger flag.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The physics world's shape, made on first use.
    PhysicsShape* Shape() const;

    static void Describe(FieldList<Collider>& fields);

protected:
    friend class PhysicsSystem;
    friend class Rigidbody;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Copies the type's own fields into the shape.
    virtual void ApplyGeometry(PhysicsShape& shape) const = 0;
    // True when the fields differ from what the shape was last given (data and tools write
    // fields directly).
    virtual bool GeometryChanged() const = 0;
    void RefreshGeometry();

    bool m_isTrigger = false;
    PhysicMaterial m_material;

private:
    void Attach(Rigidbody* body);
    void ReleaseShape();
    // Queries on one collider see its transform as it is now.
    void SyncForQuery() const;
    // The nearest enabled Rigidbody on this object or above.
    Rigidbody* FindBody() const;

    mutable PhysicsShape* m_shape = nullptr;
    mutable PhysicsSystem* m_system = nullptr;
    Rigidbody* m_attached = nullptr;
    const Transform* m_parentSeen = nullptr;
    uint32_t m_transformVersion = 0;
    bool m_poseKnown = false;
};

class SphereCollider : public Collider {
public:
    Vec3 GetCenter() const { return m_center; }
    void SetCenter(Vec3 center);
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius);

    static void Describe(FieldList<SphereCollider>& fields);

protected:
    void ApplyGeometry(PhysicsShape& shape) const override;
    bool GeometryChanged() const override;

private:
    Vec3 m_center;
    float m_radius = 0.5f;
    mutable Vec3 m_appliedCenter;
    mutable float m_appliedRadius = -1;
};

class BoxCollider : public Collider {
public:
    Vec3 GetCenter() const { return m_center; }
    void SetCenter(Vec3 center);
    Vec3 GetSize() const { return m_size; }
    void SetSize(Vec3 size);

    static void Describe(FieldList<BoxCollider>& fields);

protected:
    void ApplyGeometry(PhysicsShape& shape) const override;
    bool GeometryChanged() const override;

private:
    Vec3 m_center;
    Vec3 m_size{1, 1, 1};
    mutable Vec3 m_appliedCenter;
    mutable Vec3 m_appliedSize{-1, -1, -1};
};

class CapsuleCollider : public Collider {
public:
    Vec3 GetCenter() const { return m_center; }
    void SetCenter(Vec3 center);
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius);
    // Includes both end caps.
    float GetHeight() const { return m_height; }
    void SetHeight(float height);
    // 0 = x, 1 = y, 2 = z.
    int GetDirection() const { return m_direction; }
    void SetDirection(int direction);

    static void Describe(FieldList<CapsuleCollider>& fields);

protected:
    void ApplyGeometry(PhysicsShape& shape) const override;
    bool GeometryChanged() const override;

private:
    Vec3 m_center;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
    mutable Vec3 m_appliedCenter;
    mutable float m_appliedRadius = -1, m_appliedHeight = -1;
    mutable int m_appliedDirection = -1;
};

// Triangles for ray casts (with the texture coordinate of the hit) and, when convex, a solid
// hull that can also move with a dynamic body. A non-convex mesh is solid only for bodies that
// touch it while it stays still.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const TriangleMesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
    void SetMesh(const MeshData& data);
    // From a render mesh (anything with Positions(), Indices(), Uv(channel) and GetName(), as
    // platform::Mesh has): positions, all sub-meshes' triangles and one UV channel's first two
    // components.
    template <class RenderMesh>
    void SetMeshFrom(const RenderMesh& mesh, int uvChannel = 0) {
        MeshData data;
        data.positions = mesh.Positions();
        data.indices = mesh.Indices();
        if (uvChannel >= 0 && uvChannel < RenderMesh::kUvChannels) {
            for (const auto& uv : mesh.Uv(uvChannel)) data.uvs.push_back({uv.x, uv.y});
        } else {
            ReportMissingUvChannel(uvChannel);
        }
        SetMesh(TriangleMesh::Create(data, mesh.GetName()));
    }
    bool IsConvex() const { return m_convex; }
    void SetConvex(bool convex);

    static void Describe(FieldList<MeshCollider>& fields);

protected:
    void ApplyGeometry(PhysicsShape& shape) const override;
    bool GeometryChanged() const override;

private:
    void ReportMissingUvChannel(int channel) const;

    std::shared_ptr<const TriangleMesh> m_mesh;
    bool m_convex = false;
    mutable const TriangleMesh* m_appliedMesh = nullptr;
    mutable bool m_appliedConvex = false;
    mutable bool m_applied = false;
};

// Makes the collider and Rigidbody components known to templates by their class names.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace platform

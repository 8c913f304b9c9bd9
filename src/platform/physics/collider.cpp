/*
 * Keeps a scene collider and its shape in the physics world in step. The component's fields are
 * the master copy: setters write the field first and pass it on only if a shape exists, and
 * Shape() copies them all when it creates one. Geometry takes one path for the four collider
 * types, from RefreshGeometry through GeometryChanged to ApplyGeometry, which also records what
 * the shape was given. Enabling registers the collider, finds its body, syncs the pose and then
 * switches the shape on; disabling undoes this but keeps the shape until ReleaseShape.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace platform {

Collider::~Collider() { ReleaseShape(); }

// Runs from both OnDestroy and the destructor; clearing m_shape turns the second call into a
// no-op. The collider is taken off the system's lists before its shape is destroyed, so neither
// list is left naming a collider whose shape is gone.
void Collider::ReleaseShape() {
    if (!m_shape || !m_system) return;
    m_system->Unregister(this);
    auto& owners = m_system->m_shapeOwners;
    owners.erase(std::remove(owners.begin(), owners.end(), this), owners.end());
    m_system->GetPhysicsWorld().DestroyShape(m_shape);
    m_shape = nullptr;
    m_attached = nullptr;
}

PhysicsShape* Collider::Shape() const {
    if (!m_shape) {
        // Sets m_system as well, so code that uses m_system directly relies on Shape() having run
        // before.
        m_system = &PhysicsSystem::Of(GetWorld());
        m_shape = m_system->GetPhysicsWorld().CreateShape();
        m_system->m_shapeOwners.push_back(const_cast<Collider*>(this));
        // Stays off until OnEnable, so a query on a collider that was not enabled yet can create
        // the shape without switching it on.
        m_shape->SetEnabled(false);
        m_shape->SetUserData(const_cast<Collider*>(this));
        m_shape->SetPose(GetTransform().GetPosition(), GetTransform().GetRotation(), GetTransform().GetLossyScale());
        ApplyGeometry(*m_shape);
        m_shape->SetTrigger(m_isTrigger);
        m_shape->SetMaterial(m_material);
        m_shape->SetLayer(GetGameObject()->GetLayer());
    }
    return m_shape;
}

void Collider::SetTrigger(bool trigger) {
    m_isTrigger = trigger;
    if (m_shape) m_shape->SetTrigger(trigger);
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    m_material = material;
    if (m_shape) m_shape->SetMaterial(material);
}

void Collider::RefreshGeometry() {
    // Without a shape there is nothing to update: Shape() applies the current fields when it
    // creates one.
    if (m_shape && GeometryChanged()) ApplyGeometry(*m_shape);
}

Bounds Collider::GetBounds() const {
    // Unlike ClosestPoint and Raycast, asking for bounds does not create a shape.
    if (!m_shape) return {GetTransform().GetPosition(), {}};
    SyncForQuery();
    return m_shape->WorldBounds();
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    PhysicsShape* shape = Shape();
    SyncForQuery();
    return shape->ClosestPoint(point);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    PhysicsShape* shape = Shape();
    SyncForQuery();
    ShapeHit found;
    // On a miss the caller's hit is left as it was.
    if (!shape->Raycast(ray, maxDistance, found)) return false;
    hit = m_system->ToHit(found);
    return true;
}

// Needs m_system, so callers make sure of a shape first. The body is synced before the collider,
// the order OnEnable keeps too.
void Collider::SyncForQuery() const {
    if (m_attached) m_system->SyncBody(*m_attached);
    m_system->SyncCollider(const_cast<Collider&>(*this));
}

// The search starts at the collider's own object, so a body there wins over one on a parent.
// Inactive objects and Rigidbody components without a physics body are passed over and the search
// goes on upwards; Attach can therefore hand on m_body of the result.
Rigidbody* Collider::FindBody() const {
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->GetParent()) {
        const GameObject* object = t->GetGameObject();
        if (!object->IsActiveInHierarchy()) continue;
        Rigidbody* body = object->GetComponent<Rigidbody>();
        if (body && body->m_body) return body;
    }
    return nullptr;
}

void Collider::Attach(Rigidbody* body) {
    // An unchanged body leaves the known pose alone and does not repeat the warning below.
    if (body == m_attached) return;
    m_attached = body;
    m_system->GetPhysicsWorld().SetShapeBody(Shape(), body ? body->m_body : nullptr);
    m_poseKnown = false;
    if (body && !body->IsKinematic() && m_shape->Type() == ShapeType::Mesh && !m_shape->Convex()) {
        Log::Warning("Mesh collider of \"{0}\" is not convex: on a dynamic body it only takes ray casts.",
                     GetGameObject()->GetName());
    }
}

void Collider::OnEnable() {
    Shape();
    m_system->Register(this);
    m_parentSeen = GetTransform().GetParent();
    Attach(FindBody());
    // Attach returns early when no body is found and none was attached, so the pose is marked
    // unknown here as well.
    m_poseKnown = false;
    if (m_attached) m_system->SyncBody(*m_attached);
    m_system->SyncCollider(*this);
    // Last, so that the shape is switched on only once its body and pose are up to date.
    m_shape->SetEnabled(true);
}

void Collider::OnDisable() {
    if (!m_shape || !m_system) return;
    m_shape->SetEnabled(false);
    m_system->Unregister(this);
    // Clears m_attached, so the next OnEnable attaches afresh to whatever body is nearest then.
    Attach(nullptr);
    // Both colliders still exist now: the exit hooks are called before anything goes away.
    m_system->Dispatch();
}

void Collider::OnDestroy() { ReleaseShape(); }

// --- shapes ------------------------------------------------------------------------------

void SphereCollider::SetCenter(Vec3 center) {
    m_center = center;
    RefreshGeometry();
}
void SphereCollider::SetRadius(float radius) {
    m_radius = radius;
    RefreshGeometry();
}
void SphereCollider::ApplyGeometry(PhysicsShape& shape) const {
    // The applied copies are mutable because this method is const. Setting radius 0.5 on a sphere
    // last applied with 0.5 and the same center then does not touch the shape.
    m_appliedCenter = m_center;
    m_appliedRadius = m_radius;
    shape.SetSphere(m_center, m_radius);
}
bool SphereCollider::GeometryChanged() const { return m_appliedCenter != m_center || m_appliedRadius != m_radius; }

void BoxCollider::SetCenter(Vec3 center) {
    m_center = center;
    RefreshGeometry();
}
void BoxCollider::SetSize(Vec3 size) {
    m_size = size;
    RefreshGeometry();
}
void BoxCollider::ApplyGeometry(PhysicsShape& shape) const {
    m_appliedCenter = m_center;
    m_appliedSize = m_size;
    shape.SetBox(m_center, m_size);
}
bool BoxCollider::GeometryChanged() const { return m_appliedCenter != m_center || m_appliedSize != m_size; }

void CapsuleCollider::SetCenter(Vec3 center) {
    m_center = center;
    RefreshGeometry();
}
void CapsuleCollider::SetRadius(float radius) {
    m_radius = radius;
    RefreshGeometry();
}
// Each setter applies all four fields at once: SetRadius followed by SetHeight on an existing
// shape sets the capsule twice, the first time with the old height.
void CapsuleCollider::SetHeight(float height) {
    m_height = height;
    RefreshGeometry();
}
void CapsuleCollider::SetDirection(int direction) {
    m_direction = direction;
    RefreshGeometry();
}
void CapsuleCollider::ApplyGeometry(PhysicsShape& shape) const {
    m_appliedCenter = m_center;
    m_appliedRadius = m_radius;
    m_appliedHeight = m_height;
    m_appliedDirection = m_direction;
    shape.SetCapsule(m_center, m_radius, m_height, m_direction);
}
bool CapsuleCollider::GeometryChanged() const {
    return m_appliedCenter != m_center || m_appliedRadius != m_radius || m_appliedHeight != m_height ||
           m_appliedDirection != m_direction;
}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    m_mesh = std::move(mesh);
    RefreshGeometry();
}

void MeshCollider::SetMesh(const MeshData& data) {
    // This creates a new mesh even for equal data; the comparison in GeometryChanged is by
    // pointer, not by content.
    SetMesh(TriangleMesh::Create(data, GetGameObject()->GetName()));
}

void MeshCollider::ReportMissingUvChannel(int channel) const {
    Log::Error("Mesh collider of \"{0}\": there is no UV channel {1}; texture coordinates left out.",
               GetGameObject()->GetName(), channel);
}

void MeshCollider::SetConvex(bool convex) {
    m_convex = convex;
    RefreshGeometry();
}

void MeshCollider::ApplyGeometry(PhysicsShape& shape) const {
    m_appliedMesh = m_mesh.get();
    m_appliedConvex = m_convex;
    m_applied = true;
    shape.SetMesh(m_mesh, m_convex);
}

bool MeshCollider::GeometryChanged() const {
    // m_applied covers the first call: with no mesh and convex off, the other two tests would
    // already match their initial values.
    return !m_applied || m_appliedMesh != m_mesh.get() || m_appliedConvex != m_convex;
}

}  // namespace platform

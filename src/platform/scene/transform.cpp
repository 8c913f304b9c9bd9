/*
 * Treats the local position, rotation and scale as the source of truth and derives the world
 * values from them on demand. A local setter stores its value and marks the subtree dirty; a world
 * getter goes through UpdateWorld, which refreshes dirty ancestors first and caches the result.
 * World-space setters convert into the parent's space and then take the same path. The hierarchy
 * half edits ordered sibling lists, held by the parent or, for root objects, by the World.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace platform {

namespace {

// Gives 0 instead of infinity or NaN when the divisor is almost nothing. SetParent uses it per
// axis: a world scale of 6 under a parent scale of 2 becomes 3, under a parent scale of 0 it
// becomes 0.
float SafeDivide(float a, float b) {
    return std::fabs(b) > kEpsilon ? a / b : 0.0f;
}

}  // namespace

void Transform::MarkDirty() {
    // A dirty transform's children are dirty already: the walk stops there.
    if (m_dirty) return;
    m_dirty = true;
    m_inverseDirty = true;
    // Counts changes from clean to dirty, not setter calls: three moves with no read in between
    // raise it by one.
    ++m_version;
    for (Transform* child : m_children) child->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!m_dirty) return;
    const Mat4 local = Mat4::TRS(m_localPosition, m_localRotation, m_localScale);
    if (m_parent != nullptr) {
        // This call has to come first: it brings the parent up to date, and the next two lines
        // read the parent's cached rotation and scale directly.
        m_localToWorld = m_parent->LocalToWorldMatrix() * local;
        m_worldRotation = (m_parent->m_worldRotation * m_localRotation).Normalized();
        m_lossyScale = Vec3::Scale(m_parent->m_lossyScale, m_localScale);
    } else {
        m_localToWorld = local;
        m_worldRotation = m_localRotation.Normalized();
        m_lossyScale = m_localScale;
    }
    m_dirty = false;
}

const Mat4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return m_localToWorld;
}

const Mat4& Transform::WorldToLocalMatrix() const {
    UpdateWorld();
    // The inverse has its own flag, so a transform whose inverse nobody reads does not pay for
    // computing it.
    if (m_inverseDirty) {
        m_worldToLocal = m_localToWorld.Inverse();
        m_inverseDirty = false;
    }
    return m_worldToLocal;
}

uint32_t Transform::Version() const {
    // Reading clears the dirty flag, so the next change is counted again.
    UpdateWorld();
    return m_version;
}

void Transform::SetLocalPosition(Vec3 position) {
    m_localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat rotation) {
    m_localRotation = rotation.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 scale) {
    m_localScale = scale;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vec3 position, Quat rotation) {
    m_localPosition = position;
    m_localRotation = rotation.Normalized();
    MarkDirty();
}

Vec3 Transform::GetPosition() const {
    const Mat4& m = LocalToWorldMatrix();
    return m.MultiplyPoint3x4(Vec3::Zero());
}

void Transform::SetPosition(Vec3 position) {
    // The parent's inverse matrix undoes its scale too: under an unrotated parent at the origin
    // with scale 2, world x = 6 is stored as local x = 3.
    m_localPosition = m_parent != nullptr ? m_parent->InverseTransformPoint(position) : position;
    MarkDirty();
}

Quat Transform::GetRotation() const {
    UpdateWorld();
    return m_worldRotation;
}

void Transform::SetRotation(Quat rotation) {
    // Solves parent * local = world for the local rotation. With the parent turned by 90 degrees
    // and 120 requested about the same axis, 30 is stored.
    m_localRotation = m_parent != nullptr ? (m_parent->GetRotation().Inverse() * rotation).Normalized()
                                          : rotation.Normalized();
    MarkDirty();
}

// Both conversions depend on the parent alone, so their order does not matter. The second
// MarkDirty returns at once, because nothing in between refreshes this transform.
void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::GetLossyScale() const {
    UpdateWorld();
    return m_lossyScale;
}

void Transform::SetForward(Vec3 direction) {
    if (direction.SqrLength() < kEpsilon * kEpsilon) return;
    SetRotation(Quat::LookRotation(direction.Normalized(), Vec3::Up()));
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 dir = worldTarget - GetPosition();
    if (dir.SqrLength() < kEpsilon * kEpsilon) return;
    SetRotation(Quat::LookRotation(dir.Normalized(), worldUp));
}

void Transform::Translate(Vec3 offset, Space relativeTo) {
    // A Self offset is rotated but not scaled: an offset of length 2 moves the object 2 world
    // units whatever its scale.
    SetPosition(GetPosition() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
    const Quat delta = Quat::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying the delta on the right turns about the object's own axes; on the left, as
        // below, about the world's.
        SetLocalRotation(m_localRotation * delta);
    } else {
        SetRotation(delta * GetRotation());
    }
}

void Transform::RotateAround(Vec3 worldPoint, Vec3 axis, float degrees) {
    const Quat q = Quat::AngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same amount. Around the
    // origin, 180 degrees about Y takes (2, 0, 0) to (-2, 0, 0).
    SetPosition(worldPoint + q * (GetPosition() - worldPoint));
    SetRotation(q * GetRotation());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->m_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->m_parent != nullptr) t = t->m_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<size_t>(index)];
}

// Descends one name at a time into the first child that matches, active or not. It does not go
// back to try a later sibling of the same name when the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty names are skipped, so "Body//Hand" and "/Body/Hand" both mean "Body/Hand".
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* child : current->m_children) {
            if (child->m_gameObject->GetName() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

std::vector<Transform*>& Transform::SiblingList() const {
    return m_parent != nullptr ? m_parent->m_children : m_gameObject->GetWorld().m_rootTransforms;
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The range is taken after the erase, so the index is the final position: moving A to 2 in A,
    // B, C leaves B, C, then inserts at the end.
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    GameObject& self = *m_gameObject;
    if (parent != nullptr) {
        // IsChildOf is also true for the object itself. A cycle let through here would make the
        // walks up the parents, such as GetRoot, run forever.
        if (parent->IsChildOf(*this)) {
            Log::Error("Transform: \"{0}\" cannot become a child of itself or of its own child \"{1}\".",
                       self.GetName(), parent->m_gameObject->GetName());
            return;
        }
        if (&parent->m_gameObject->GetWorld() != &self.GetWorld()) {
            Log::Error("Transform: \"{0}\" cannot be parented under an object of another world.",
                       self.GetName());
            return;
        }
    }

    // The world values are read before the link changes; afterwards they would be derived from the
    // new parent.
    const Vec3 worldPosition = GetPosition();
    const Quat worldRotation = GetRotation();
    const Vec3 lossy = GetLossyScale();

    std::vector<Transform*>& oldList = SiblingList();
    // SiblingList depends on m_parent, so the old list must be left before the assignment and the
    // new one looked up after it.
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    m_parent = parent;
    SiblingList().push_back(this);

    if (worldPositionStays) {
        if (parent != nullptr) {
            m_localPosition = parent->InverseTransformPoint(worldPosition);
            m_localRotation = (parent->GetRotation().Inverse() * worldRotation).Normalized();
            const Vec3 parentScale = parent->GetLossyScale();
            m_localScale = Vec3(SafeDivide(lossy.x, parentScale.x), SafeDivide(lossy.y, parentScale.y),
                                SafeDivide(lossy.z, parentScale.z));
        } else {
            m_localPosition = worldPosition;
            m_localRotation = worldRotation;
            m_localScale = lossy;
        }
    }
    m_dirty = false;  // force the walk so every descendant is marked
    MarkDirty();

    // A root counts as having an active parent. This comes last, when the links and local values
    // are already final.
    self.RefreshActive(parent == nullptr || parent->m_gameObject->IsActiveInHierarchy());
}

}  // namespace platform

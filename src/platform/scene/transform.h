#pragma once
// Where an object is: local position, rotation and scale relative to its parent, with the
// world values derived from them and cached until something above changes. Also the
// hierarchy itself (parent, ordered children).

#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/ref.h"

namespace platform {

class GameObject;

enum class Space { World, Self };

class Transform : public SceneObject {
public:
    explicit Transform(GameObject* owner) : m_gameObject(owner) {}

    GameObject* GetGameObject() const { return m_gameObject; }

    Vec3 GetLocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 position);
    Quat GetLocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quat rotation);
    Vec3 GetLocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 scale);
    Vec3 GetLocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    void SetLocalPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 GetPosition() const;
    void SetPosition(Vec3 position);
    Quat GetRotation() const;
    void SetRotation(Quat rotation);
    Vec3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    void SetPositionAndRotation(Vec3 position, Quat rotation);
    // The scale of the object in the world: the product of the local scales up the chain
    // (exact unless a rotated parent has a non-uniform scale, which skews).
    Vec3 GetLossyScale() const;

    Vec3 Forward() const { return GetRotation() * Vec3::Forward(); }
    Vec3 Right() const { return GetRotation() * Vec3::Right(); }
    Vec3 Up() const { return GetRotation() * Vec3::Up(); }
    // Turns the object so that its forward axis points along `direction` (world).
    void SetForward(Vec3 direction);

    const Mat4& LocalToWorldMatrix() const;
    const Mat4& WorldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 localPoint) const { return LocalToWorldMatrix().MultiplyPoint3x4(localPoint); }
    Vec3 InverseTransformPoint(Vec3 worldPoint) const {
        return WorldToLocalMatrix().MultiplyPoint3x4(worldPoint);
    }
    // Directions are rotated only; vectors are rotated and scaled.
    Vec3 TransformDirection(Vec3 localDirection) const { return GetRotation() * localDirection; }
    Vec3 InverseTransformDirection(Vec3 worldDirection) const {
        return GetRotation().Inverse() * worldDirection;
    }
    Vec3 TransformVector(Vec3 localVector) const { return LocalToWorldMatrix().MultiplyVector(localVector); }
    Vec3 InverseTransformVector(Vec3 worldVector) const {
        return WorldToLocalMatrix().MultiplyVector(worldVector);
    }

    // Points the forward axis at `worldTarget`, keeping `worldUp` as up as far as possible.
    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());
    void LookAt(const Transform& target, Vec3 worldUp = Vec3::Up()) { LookAt(target.GetPosition(), worldUp); }
    void Translate(Vec3 offset, Space relativeTo = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(Vec3 worldPoint, Vec3 axis, float degrees);

    // Hierarchy. With worldPositionStays the object keeps its world position, rotation and
    // scale; without it the local values are kept and the world ones follow the new parent.
    // Parenting under oneself or one's own descendant, or under an object of another World,
    // is refused with a logged error.
    Transform* GetParent() const { return m_parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* GetRoot();
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    // nullptr when out of range.
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/' ("Body/Hand").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself as well
    int GetSiblingIndex() const;
    // Clamped into the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Counts every change of this transform's world values; lets readers skip unchanged ones.
    uint32_t Version() const;

private:
    friend class GameObject;
    friend class World;

    void MarkDirty();
    void UpdateWorld() const;
    std::vector<Transform*>& SiblingList() const;

    GameObject* m_gameObject;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;

    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_localScale = Vec3::One();

    mutable Mat4 m_localToWorld;
    mutable Mat4 m_worldToLocal;
    mutable Quat m_worldRotation;
    mutable Vec3 m_lossyScale = Vec3::One();
    mutable bool m_dirty = true;
    mutable bool m_inverseDirty = true;
    mutable uint32_t m_version = 0;
};

}  // namespace platform

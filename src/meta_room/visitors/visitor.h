#pragma once
// A visitor of the room: a little character that walks to a standing point, turns to its
// picture, stands a while, shows a reaction over its head, and walks on to another point.
// When a picture is uncovered it stops, looks surprised and heads for the new picture.
// Walking is the NavMeshAgent's on the room's floor; the moves are the animator's, driven by
// the triggers "Walk", "Idle", "NewPicture" and the integers "WalkType", "IdleType".
//
// Lifecycle: created by its VisitorsController, which calls Init and then SetPoint with its
// first point (placed there at once). From then on one routine runs the cycle
// walking (point Reserved) -> turning -> idle (HasVisitor) -> reaction -> idle -> walking...;
// PictureUnlocked interrupts any step. Destroyed with the room's visitors.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/templates/asset_ref.h"

namespace platform {
class Animator;
class AnimatorController;
class NavMeshAgent;
class Transform;
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class PictureItem;
class VisitorPoint;
class VisitorsController;

class Visitor : public platform::Component {
public:
    // Seconds drawn uniformly between min and max.
    struct TimeRange {
        float min = 1;
        float max = 2;
        float Draw() const;
        static void Describe(platform::FieldList<TimeRange>& fields);
    };

    static constexpr float StoppingDistance = 0.2f;
    static constexpr float TurnTime = 0.3f;
    // The walk never slows below this share of its pace, so a starting visitor still steps.
    static constexpr float MinWalkAnimationSpeed = 0.35f;

    static void Describe(platform::FieldList<Visitor>& fields);
    void Inject(platform::Container& container) override;

    void Init(VisitorsController& controller);
    // Takes the point: walks there from the previous one, or, the first time, stands there at
    // once. Without a point (none was free) the visitor stays where it is and asks again later.
    void SetPoint(VisitorPoint* point);
    void PictureUnlocked(PictureItem& picture);

    VisitorPoint* CurrentPoint() const { return m_currentPoint; }
    bool IsNewPictureOpened() const { return m_newPictureOpened; }
    platform::Transform* HeadTag() const { return m_headTag; }

protected:
    void Awake() override;
    void Update() override;

private:
    // How a stretch of the cycle begins: walking to the point, standing there at once (the
    // first placement), or idling where the visitor is.
    enum class Step { Walk, Place, Idle };

    platform::Routine Live(Step first);
    platform::Routine OnPictureUnlocked(PictureItem* picture);
    platform::Routine MoveTo(platform::Vec3 position, float stoppingDistance);
    platform::Routine TurnToPicture(bool immediately);
    platform::Routine TurnTo(platform::Vec3 target, bool immediately);
    platform::Routine IdleAndReact();
    // Leaves the current point for `point`; false (nothing changed) without one.
    bool TakePoint(VisitorPoint* point);
    void StartLiving(Step first);
    void StopAgent();
    void Animate(const char* trigger, const char* typeParameter, int32_t count);
    const std::string& Name() const;

    platform::Transform* m_headTag = nullptr;
    TimeRange m_idleTimeBeforeBubble{1.5f, 3.0f};
    TimeRange m_bubbleLifetime{1.5f, 2.0f};
    TimeRange m_idleTimeAfterBubble{1.0f, 2.5f};
    TimeRange m_pictureUnlockedAnimationTime{1.0f, 1.4f};
    int32_t m_idleAnimationsCount = 1;
    int32_t m_walkAnimationsCount = 1;
    platform::AssetRef m_animatorController;

    std::shared_ptr<const platform::AnimatorController> m_controllerAsset;
    platform::Animator* m_animator = nullptr;
    platform::NavMeshAgent* m_agent = nullptr;
    VisitorsController* m_visitorsController = nullptr;
    VisitorPoint* m_currentPoint = nullptr;
    bool m_newPictureOpened = false;
    platform::RoutineHandle m_life;
};

}  // namespace skrivo

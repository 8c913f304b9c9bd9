/*
 * Runs a visitor's whole behaviour as one coroutine held in m_life. Live repeats walking, turning,
 * idling and reacting, and asks the controller for a new point at the end of each round. An
 * uncovered picture replaces that coroutine with a surprise, which then carries on into Live
 * itself, so a single routine steers the agent and animator at a time. The current point's State
 * is written along the way and read again to decide how to go on. Init has to precede SetPoint,
 * because the cycle uses the controller without a check.
 */
#include "meta_room/visitors/visitor.h"

#include <algorithm>
#include <cmath>

#include "framework/utilities/global_random.h"
#include "meta_room/room/picture_item.h"
#include "meta_room/visitors/visitor_point.h"
#include "meta_room/visitors/visitor_reactions_controller.h"
#include "meta_room/visitors/visitors_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/loaded_assets.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"

namespace skrivo {

namespace {

// Normalised linear interpolation, the shorter way round.
platform::Quat Nlerp(platform::Quat a, platform::Quat b, float t) {
    // A quaternion and its negative are the same rotation. A negative dot product means the two
    // lie on opposite halves, so b is flipped to keep the blend from turning the long way.
    if (platform::Quat::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    const platform::Quat mixed{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                               a.w + (b.w - a.w) * t};
    // A straight mix is shorter than unit length: halfway between rotations 90 degrees apart it
    // measures about 0.92, so it is scaled back to a pure rotation.
    return mixed.Normalized();
}

}  // namespace

float Visitor::TimeRange::Draw() const {
    return GlobalRandom::Range(min, max);
}

void Visitor::TimeRange::Describe(platform::FieldList<TimeRange>& fields) {
    fields.Add("min", &TimeRange::min);
    fields.Add("max", &TimeRange::max);
}

void Visitor::Describe(platform::FieldList<Visitor>& fields) {
    fields.Add("m_headTag", &Visitor::m_headTag);
    fields.Add("m_idleTimeBeforeBubble", &Visitor::m_idleTimeBeforeBubble);
    fields.Add("m_bubbleLifetime", &Visitor::m_bubbleLifetime);
    fields.Add("m_idleTimeAfterBubble", &Visitor::m_idleTimeAfterBubble);
    fields.Add("m_pictureUnlockedAnimationTime", &Visitor::m_pictureUnlockedAnimationTime);
    fields.Add("m_idleAnimationsCount", &Visitor::m_idleAnimationsCount);
    fields.Add("m_walkAnimationsCount", &Visitor::m_walkAnimationsCount);
    fields.Add("m_animatorController", &Visitor::m_animatorController);
}

void Visitor::Inject(platform::Container& container) {
    if (!m_animatorController.IsSet()) return;
    auto assets = container.Resolve<platform::LoadedAssets>();
    m_controllerAsset = assets->Object<const platform::AnimatorController>(m_animatorController, "animator",
                                                                          "Visitor.m_animatorController");
}

void Visitor::Awake() {
    m_agent = GetComponent<platform::NavMeshAgent>();
    m_animator = GetComponentInChildren<platform::Animator>(true);
    // The asset is loaded in Inject, so it reaches the animator only if Inject ran before Awake.
    // Without one the animator keeps the controller it already has.
    if (m_animator != nullptr && m_controllerAsset) m_animator->SetController(m_controllerAsset);
}

void Visitor::Update() {
    if (m_animator == nullptr || m_agent == nullptr) return;
    // The steps keep pace with the feet: slower while speeding up and braking.
    const bool walking = m_agent->HasPath() && !m_agent->IsStopped() && m_agent->GetSpeed() > 0;
    // At an agent speed of 2, a velocity of 1 plays the steps at 0.5, while 0.4 gives 0.2 and is
    // raised to 0.35 below. The walking test also keeps a zero speed out of the division.
    const float pace = walking ? m_agent->GetVelocity().Length() / m_agent->GetSpeed() : 1.0f;
    m_animator->SetSpeed(walking ? std::clamp(pace, MinWalkAnimationSpeed, 1.0f) : 1.0f);
}

const std::string& Visitor::Name() const {
    return GetGameObject()->GetName();
}

void Visitor::Init(VisitorsController& controller) {
    m_visitorsController = &controller;
    if (m_agent != nullptr) m_agent->SetSurface(controller.FloorSurface());
}

void Visitor::Animate(const char* trigger, const char* typeParameter, int32_t count) {
    if (m_animator == nullptr) return;
    // The upper bound is exclusive, so a count of 3 draws 1, 2 or 3. The type is set before the
    // trigger so that the transition sees the new value.
    if (typeParameter != nullptr) m_animator->SetInteger(typeParameter, GlobalRandom::Range(1, count + 1));
    m_animator->SetTrigger(trigger);
}

bool Visitor::TakePoint(VisitorPoint* point) {
    if (point == nullptr) return false;
    // The old point is freed here, but the new one is not marked yet: Live sets Reserved when
    // walking and IdleAndReact sets HasVisitor on arrival.
    if (m_currentPoint != nullptr) m_currentPoint->State = VisitorPointState::Empty;
    m_currentPoint = point;
    return true;
}

void Visitor::StartLiving(Step first) {
    // The previous routine must end first, or two cycles would move the same agent and write point
    // states against each other.
    StopRoutine(m_life);
    m_life = StartRoutine(Live(first));
}

void Visitor::SetPoint(VisitorPoint* point) {
    // Read before TakePoint, which overwrites m_currentPoint.
    const bool firstPlacement = m_currentPoint == nullptr;
    if (!TakePoint(point)) {
        // Nowhere to go: stand on (or wait where it is) and ask again after the next pause.
        if (m_currentPoint != nullptr) StartLiving(Step::Idle);
        return;
    }
    if (!firstPlacement) {
        StartLiving(Step::Walk);
        return;
    }
    const platform::Vec3 at = point->GetTransform().GetPosition();
    // Warp moves the agent together with the object. The transform is set directly only when there
    // is no agent or the warp fails.
    if (m_agent == nullptr || !m_agent->Warp(at)) GetTransform().SetPosition(at);
    StartLiving(Step::Place);
}

void Visitor::PictureUnlocked(PictureItem& picture) {
    StopRoutine(m_life);
    // Sharing m_life with StartLiving is what makes the surprise cut off the running cycle, and
    // lets a later SetPoint or picture cut off the surprise.
    m_life = StartRoutine(OnPictureUnlocked(&picture));
}

void Visitor::StopAgent() {
    if (m_agent == nullptr) return;
    m_agent->ResetPath();
    // The agent stays stopped until MoveTo clears this flag, so each new walk has to go through
    // there.
    m_agent->SetStopped(true);
}

// Needs a current point, since both the walk and the idle step use it unchecked; SetPoint and
// OnPictureUnlocked make sure of one before starting it. The loop has no exit and ends only when
// its routine is stopped.
platform::Routine Visitor::Live(Step first) {
    Step step = first;
    for (;;) {
        if (step == Step::Walk) {
            m_currentPoint->State = VisitorPointState::Reserved;
            Animate("Walk", "WalkType", m_walkAnimationsCount);
            co_await MoveTo(m_currentPoint->GetTransform().GetPosition(), StoppingDistance);
            co_await platform::NextFrame();
            co_await TurnToPicture(false);
        } else if (step == Step::Place) {
            co_await TurnToPicture(true);
        }
        co_await IdleAndReact();
        // With no point free, TakePoint changes nothing and the next round idles at the same spot,
        // so the controller is asked again after another full pause.
        step = TakePoint(m_visitorsController->GetNextPoint(m_currentPoint, nullptr)) ? Step::Walk : Step::Idle;
    }
}

platform::Routine Visitor::MoveTo(platform::Vec3 position, float stoppingDistance) {
    if (m_agent == nullptr) {
        GetTransform().SetPosition(position);
        co_return;
    }
    m_agent->SetStopped(false);
    if (!m_agent->SetDestination(position)) {
        // Off the floor (or no floor at all): the visitor steps there rather than stand stuck.
        GetTransform().SetPosition(position);
        co_return;
    }
    co_await platform::NextFrame();
    for (;;) {
        co_await platform::NextFrame();
        // The distance counts only once the path search is over, as it says nothing about the new
        // path before that. An invalid path also ends the wait, which could otherwise go on
        // forever.
        const float remaining = m_agent->GetRemainingDistance();
        const bool searched = !m_agent->IsPathPending();
        // A point the floor cannot reach fully is reached as near as the path goes.
        if (searched && (m_agent->GetPathStatus() == platform::NavPathStatus::Invalid ||
                         (std::isfinite(remaining) && remaining <= stoppingDistance))) {
            break;
        }
    }
    StopAgent();
}

platform::Routine Visitor::TurnToPicture(bool immediately) {
    const PictureItem* picture = m_currentPoint != nullptr ? m_currentPoint->Picture() : nullptr;
    if (picture != nullptr) co_await TurnTo(picture->GetTransform().GetPosition(), immediately);
}

platform::Routine Visitor::TurnTo(platform::Vec3 target, bool immediately) {
    platform::Vec3 look = target - GetTransform().GetPosition();
    // Dropping the height keeps the visitor upright; a picture hung above it would otherwise tilt
    // the whole body back.
    look.y = 0;
    // Standing right under the target leaves no direction to normalise, so the present rotation is
    // kept.
    if (look.Length() <= 1e-4f) co_return;
    const platform::Quat rotation = platform::Quat::LookRotation(look.Normalized());
    if (!immediately) {
        const platform::Quat start = GetTransform().GetRotation();
        // With frames of 0.125 s the blend is set at 0, 0.42 and 0.83 of the turn, then the loop
        // ends. The assignment after it lands on the exact rotation whatever the frame rate.
        for (float elapsed = 0; elapsed < TurnTime; elapsed += GetWorld().GetTime().DeltaTime()) {
            GetTransform().SetRotation(Nlerp(start, rotation, elapsed / TurnTime));
            co_await platform::NextFrame();
        }
    }
    GetTransform().SetRotation(rotation);
}

platform::Routine Visitor::IdleAndReact() {
    m_currentPoint->State = VisitorPointState::HasVisitor;
    Animate("Idle", "IdleType", m_idleAnimationsCount);
    co_await platform::WaitForSeconds(m_idleTimeBeforeBubble.Draw());
    // The reaction: over the head, one for new pictures after an uncovering.
    const float lifetime = m_bubbleLifetime.Draw();
    if (VisitorReactionsController* reactions = m_visitorsController->ReactionsController()) {
        reactions->PlayReaction(VisitorReactionRequest{m_headTag != nullptr ? m_headTag : &GetTransform(),
                                                       m_newPictureOpened, lifetime});
    }
    // Cleared only after the request has gone out. A visitor interrupted during the first pause
    // therefore still owes its new-picture reaction.
    m_newPictureOpened = false;
    co_await platform::WaitForSeconds(lifetime);
    co_await platform::WaitForSeconds(m_idleTimeAfterBubble.Draw());
}

platform::Routine Visitor::OnPictureUnlocked(PictureItem* picture) {
    platform::Log::Info("PictureUnlockedState starts {0}", Name());
    m_newPictureOpened = true;
    StopAgent();
    Animate("NewPicture", nullptr, 0);
    // Everyone turns to the new picture while surprised, wherever they head next.
    const float surprise = m_pictureUnlockedAnimationTime.Draw();
    co_await TurnTo(picture->GetTransform().GetPosition(), false);
    // The turn is part of the surprise: a draw of 1.0 s leaves 0.7 s to wait after the 0.3 s turn.
    // The floor at zero covers ranges set shorter than the turn.
    co_await platform::WaitForSeconds(std::max(0.0f, surprise - TurnTime));
    platform::Log::Info("PictureUnlockedState anim finished {0}", Name());

    if (m_currentPoint != nullptr && m_currentPoint->Picture() == picture) {
        // HasVisitor means it had already arrived, so it need not walk. Any other state means it
        // was cut off on the way and must finish the trip.
        if (m_currentPoint->State == VisitorPointState::HasVisitor) {
            platform::Log::Info("PictureUnlockedState my point is good, stay in idle {0}", Name());
            co_await Live(Step::Idle);
        } else {
            platform::Log::Info("PictureUnlockedState my point is good, walk to it {0}", Name());
            co_await Live(Step::Walk);
        }
        co_return;
    }
    platform::Log::Info("PictureUnlockedState my point is bad, request new {0}", Name());
    // The picture is passed along with the request, yet the point returned may belong to another
    // one, which is why the log reports whether they match.
    VisitorPoint* next = m_visitorsController->GetNextPoint(m_currentPoint, picture);
    if (next != nullptr) {
        platform::Log::Info("new point is {0}, picture matching is {1}", next->GetGameObject()->GetName(),
                            next->Picture() == picture ? "true" : "false");
    }
    const bool moved = TakePoint(next);
    // With neither a new point nor an old one the routine simply ends, and the visitor stands
    // until SetPoint or another picture starts it again.
    if (moved || m_currentPoint != nullptr) co_await Live(moved ? Step::Walk : Step::Idle);
}

}  // namespace skrivo

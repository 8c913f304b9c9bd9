#include "app/simulate/simulated_player.h"

#include "app/simulate/button_choice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "colouring/coloring_part.h"
#include "colouring/i_coloring_controller.h"
#include "colouring/i_coloring_manager.h"
#include "colouring/pencil_gun_coloring_controller.h"
#include "colouring/pencils_gun_aim.h"
#include "game_flow/level_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/simulated_publisher_ads.h"
#include "platform/spline/spline_path.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/obstacles/glass.h"
#include "runner/pencils/pencil.h"
#include "runner/player/player_controller.h"

namespace skrivo {

namespace {

using platform::TouchPhase;
using platform::Vec2;
using platform::Vec3;

// Frames between two taps on buttons: long enough for a panel to come in and settle.
constexpr int TapCooldownFrames = 30;
// A button tapped this many times in a row is taken to do nothing (a video that never comes):
// the bot tries the next best for a while, as a player would.
constexpr int DeadButtonTaps = 4;
constexpr int DeadButtonIgnoreFrames = 20 * 60;
// How often the bot looks the buttons on the screen over while it is not steering.
constexpr int GlanceFrames = 6;
// How long a video offer alone on the screen is left before the bot takes it.
constexpr int OnlyVideoPatienceFrames = 5 * 60;
// How far ahead the bot looks, in metres, and how wide it reckons a pencil and an obstacle.
constexpr float LookAheadPencils = 9.0f;
constexpr float LookAheadObstacles = 7.0f;
constexpr float LookAheadGlass = 25.0f;
constexpr float PencilReach = 0.6f;
// Half the width of a full row of pencils.
constexpr float StackHalfWidth = 0.85f;
// Where the bot may put the stack: lanes across the track, clear of the borders.
constexpr int LaneCount = 13;
constexpr float LaneHalfSpan = 0.9f;
// The most a thumb moves in one frame, as a share of the screen's width.
constexpr float MaxFingerStep = 0.03f;

float LaneX(int lane) {
    return -LaneHalfSpan + 2.0f * LaneHalfSpan * static_cast<float>(lane) / static_cast<float>(LaneCount - 1);
}

// The texts a player reads on the button.
std::vector<std::string> Labels(const platform::Button& button) {
    std::vector<std::string> labels;
    for (const platform::Text* text : button.GetGameObject()->GetComponentsInChildren<platform::Text>(false))
        labels.push_back(text->GetText());
    return labels;
}

Vec2 ScreenCentre(const platform::Button& button) {
    auto* rect = button.GetGameObject()->GetComponent<platform::RectTransform>();
    if (rect == nullptr) return {-1, -1};
    const platform::Rect area = rect->GetScreenRect();
    return {std::round(area.x + area.width * 0.5f), std::round(area.y + area.height * 0.5f)};
}

}  // namespace

SimulatedPlayer::SimulatedPlayer(platform::World& world, LevelLoader& levels, BotPolicy policy, AdsChoice ads,
                                 unsigned seed, platform::SimulatedPublisherAds* publisherAds)
    : m_world(world),
      m_levels(levels),
      m_policy(policy),
      m_ads(ads),
      m_adsNow(ads),
      m_random(seed),
      m_publisherAds(publisherAds) {}

void SimulatedPlayer::Touch(TouchPhase phase, Vec2 position) {
    position = {std::round(position.x), std::round(position.y)};
    m_world.GetInput().FeedTouch(0, phase, position);
    if (m_recording != nullptr) m_recording->Add({m_frame, 0, phase, position});
    m_position = position;
    m_down = phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}

void SimulatedPlayer::Lift() {
    if (m_down) Touch(TouchPhase::Ended, m_position);
    m_holdFrames = 0;
}

size_t SimulatedPlayer::Replay(long frame, const TouchRecording& recording, size_t next) {
    const auto& touches = recording.Touches();
    while (next < touches.size() && touches[next].frame < frame) ++next;
    for (; next < touches.size() && touches[next].frame == frame; ++next)
        m_world.GetInput().FeedTouch(touches[next].finger, touches[next].phase, touches[next].position);
    m_doing = "replaying";
    return next;
}

platform::Button* SimulatedPlayer::ButtonToTap() {
    platform::UiSystem& ui = platform::UiSystem::Of(m_world);
    platform::Button* best = nullptr;
    int bestRank = 0;
    bool videoAside = false;
    const bool onlyVideosForLong = m_onlyVideoFrames > OnlyVideoPatienceFrames;
    // What is on the screen: the buttons of the canvases drawn now.
    std::vector<platform::Button*> buttons;
    for (platform::Canvas* canvas : ui.DrawingCanvases()) {
        if (!canvas->IsRootCanvas()) continue;
        for (platform::Button* button :
             canvas->GetGameObject()->GetComponentsInChildren<platform::Button>(false))
            buttons.push_back(button);
    }
    for (platform::Button* button : buttons) {
        if (!button->IsInteractable()) continue;
        const Vec2 centre = ScreenCentre(*button);
        const Vec2 screen = m_world.GetInput().ScreenSize();
        if (centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y) continue;
        // Only what a finger there would reach: the button itself must be on top.
        platform::GameObject* top = ui.RaycastTop(centre);
        if (top == nullptr || !top->GetTransform().IsChildOf(button->GetGameObject()->GetTransform()))
            continue;
        // A button pressed again and again with nothing to show for it is left alone a while.
        if (m_ignoreFrames > 0 && button == m_ignored.Get()) continue;
        const ButtonKind kind = ClassifyButton(button->GetGameObject()->GetName(), Labels(*button));
        const std::optional<int> rank = ButtonRank(kind, m_adsNow, onlyVideosForLong);
        if (!rank) {
            videoAside = videoAside || kind == ButtonKind::Video;
            continue;
        }
        if (best == nullptr || *rank < bestRank) {
            best = button;
            bestRank = *rank;
            m_bestKind = kind;
        }
    }
    // A video offer left alone with no other way on: a player would take it after a while.
    m_onlyVideoFrames = best == nullptr && videoAside ? m_onlyVideoFrames + GlanceFrames : 0;
    return best;
}

bool SimulatedPlayer::TapButton(platform::Button& button) {
    Lift();
    if (m_lastTapped.Get() == &button) {
        if (++m_sameTaps >= DeadButtonTaps) {
            m_ignored = platform::Ref<platform::Button>(&button);
            m_ignoreFrames = DeadButtonIgnoreFrames;
            m_sameTaps = 0;
        }
    } else {
        m_lastTapped = platform::Ref<platform::Button>(&button);
        m_sameTaps = 1;
    }
    // The bot is the viewer of the video it asks for. A video taken because nothing else led on
    // is watched to its end (closing it would leave the bot where it was); with --ads random
    // the viewer closes half of them early.
    if (m_bestKind == ButtonKind::Video && m_publisherAds != nullptr) {
        platform::SimulatedAd ad;
        const bool close =
            m_ads == AdsChoice::Random && std::uniform_int_distribution<int>(0, 1)(m_random) == 1;
        ad.choice = close ? platform::AdViewerChoice::CloseEarly : platform::AdViewerChoice::WatchToEnd;
        m_publisherAds->SetDefaultRewarded(ad);
    }
    Touch(TouchPhase::Began, ScreenCentre(button));
    m_doing = "tapping '" + button.GetGameObject()->GetName() + "'";
    m_tapCooldown = TapCooldownFrames;
    return true;
}

void SimulatedPlayer::StartRun() {
    const Vec2 screen = m_world.GetInput().ScreenSize();
    Touch(TouchPhase::Began, {screen.x * 0.5f, screen.y * 0.3f});
    m_doing = "tapping to start the run";
    m_tapCooldown = TapCooldownFrames;
}

void SimulatedPlayer::Act(long frame, TouchRecording* recording) {
    m_frame = frame;
    m_recording = recording;
    if (m_tapCooldown > 0) --m_tapCooldown;
    if (m_ignoreFrames > 0) --m_ignoreFrames;
    auto* level = dynamic_cast<SkrivoLevelInfo*>(m_levels.CurrentLevel());
    PlayerController* player = level != nullptr ? level->Player() : nullptr;
    const bool running =
        player != nullptr && player->IsMoving() && !player->IsFinished() && !level->IsColoring();
    const bool colouring = level != nullptr && level->IsColoring() && !level->IsLevelCompleted();

    // A tap is one frame down and the next up.
    if (m_down && m_holdFrames == 0 && !running && !colouring) {
        Lift();
        return;
    }
    if (!running && m_tapCooldown == 0 && --m_glanceCooldown <= 0) {
        m_glanceCooldown = GlanceFrames;
        if (m_ads == AdsChoice::Random)
            m_adsNow = std::array{AdsChoice::Watch,
                                  AdsChoice::Close}[std::uniform_int_distribution<int>(0, 1)(m_random)];
        if (platform::Button* button = ButtonToTap()) {
            TapButton(*button);
            return;
        }
    }
    if (running) {
        Steer(*player);
        return;
    }
    if (colouring) {
        Colour(*level);
        return;
    }
    if (m_down) Lift();
    if (player != nullptr && !player->IsMoving() && !player->IsFinished() && !level->IsLevelCompleted() &&
        m_tapCooldown == 0) {
        StartRun();
        return;
    }
    m_doing = "waiting";
}

float SimulatedPlayer::SteeringLane(PlayerController& player) {
    const platform::Transform& runner = player.GetTransform();
    // On a curve the runner's transform rides the track's middle and the stack moves sideways
    // under it; on a straight track the transform is the stack itself.
    SkrivoLevelInfo* level = player.LevelInfo();
    if (level != m_obstaclesOf.Get()) ForgetLevel(level);
    const float origin = m_curved && player.MovingRoot() != nullptr ? 0.0f : runner.GetPosition().x;
    const float target = player.TargetX();

    std::vector<ColorType> carried;
    for (const auto& [color, pencils] : player.Pencils()) {
        if (!pencils.empty()) carried.push_back(color);
    }
    auto carries = [&](ColorType color) {
        return std::find(carried.begin(), carried.end(), color) != carried.end();
    };
    // A pane ahead takes a pencil of its own colour; without one it breaks the whole stack, so
    // the colour of the next such pane is what the bot wants most.
    std::optional<ColorType> needed;
    float neededAt = LookAheadGlass;
    for (const auto& ref : m_glasses) {
        Glass* glass = ref.Get();
        if (glass == nullptr || glass->IsTriggered() || glass->IsDestroyed() ||
            !glass->GetGameObject()->IsActiveInHierarchy())
            continue;
        const float ahead = runner.InverseTransformPoint(glass->GetTransform().GetPosition()).z;
        if (ahead > 0.0f && ahead < neededAt && !carries(glass->Color())) {
            needed = glass->Color();
            neededAt = ahead;
        }
    }

    std::array<float, LaneCount> score{};
    for (int lane = 0; lane < LaneCount; ++lane) score[lane] = -0.2f * std::fabs(LaneX(lane) - target);
    if (level != nullptr) {
        for (const auto& ref : level->ScenePencils()) {
            Pencil* pencil = ref.Get();
            if (pencil == nullptr || pencil->CurrentState() != Pencil::State::LevelItem ||
                !pencil->GetGameObject()->IsActiveInHierarchy())
                continue;
            const Vec3 local = runner.InverseTransformPoint(pencil->GetTransform().GetPosition());
            if (local.z < 0.3f || local.z > LookAheadPencils) continue;
            const bool wanted = needed && pencil->Color() == *needed && local.z < neededAt;
            const float worth = (wanted                     ? 4.0f
                                 : carries(pencil->Color()) ? 1.0f
                                                            : 0.7f) /
                                (1.0f + local.z * 0.3f);
            for (int lane = 0; lane < LaneCount; ++lane) {
                if (std::fabs(origin + local.x - LaneX(lane)) < PencilReach) score[lane] += worth;
            }
        }
    }
    // Whatever breaks pencils on touch: the solid colliders of the obstacles ahead, each with
    // its size, against a stack as wide as a full row. A pane across the whole track is no
    // reason to change lanes.
    for (const auto& ref : m_obstacles) {
        platform::Collider* collider = ref.Get();
        if (collider == nullptr || !collider->IsEnabled() ||
            !collider->GetGameObject()->IsActiveInHierarchy())
            continue;
        const platform::Bounds bounds = collider->GetBounds();
        const Vec3 size = bounds.Size();
        if (size.x > 3.0f || size.y < 0.05f) continue;
        const Vec3 local = runner.InverseTransformPoint(bounds.center);
        if (local.z + size.z * 0.5f < -0.3f || local.z - size.z * 0.5f > LookAheadObstacles) continue;
        const float halfWidth = std::max(size.x, size.z) * 0.5f;
        const float near = 1.0f / (1.0f + std::max(local.z, 0.0f) * 0.15f);
        for (int lane = 0; lane < LaneCount; ++lane) {
            const float gap = std::fabs(origin + local.x - LaneX(lane)) - halfWidth - StackHalfWidth;
            if (gap < 0.0f) score[lane] -= 10.0f * (1.0f - gap) * near;
        }
    }
    int best = 0;
    for (int lane = 1; lane < LaneCount; ++lane) {
        if (score[lane] > score[best] + 1e-4f) best = lane;
    }
    return LaneX(best);
}

void SimulatedPlayer::ForgetLevel(SkrivoLevelInfo* level) {
    // The obstacles and panes of a level stay where the level put them (or go): looked up once.
    m_obstaclesOf = platform::Ref<SkrivoLevelInfo>(level);
    m_obstacles.clear();
    m_glasses.clear();
    m_curved = false;
    if (level == nullptr) return;
    m_curved = !level->GetGameObject()->GetComponentsInChildren<platform::SplinePath>(true).empty();
    const int obstacleLayer = platform::LayerMask::NameToLayer("Obstacle");
    for (platform::Collider* collider :
         level->GetGameObject()->GetComponentsInChildren<platform::Collider>(true)) {
        platform::GameObject* object = collider->GetGameObject();
        if (collider->IsTrigger() || object->GetLayer() != obstacleLayer || object->CompareTag("Borders"))
            continue;
        m_obstacles.emplace_back(collider);
    }
    for (Glass* glass : level->GetGameObject()->GetComponentsInChildren<Glass>(true))
        m_glasses.emplace_back(glass);
}

float SimulatedPlayer::SteerStep(PlayerController& player, float screenWidth) {
    // How far the runner's aim moved for the last pixels of finger, as a thumb learns it.
    const float target = player.TargetX();
    if (std::fabs(m_lastFingerStep) > 0.5f) {
        const float felt = (target - m_lastTarget) / m_lastFingerStep;
        if (felt > 1e-5f) m_metresPerPixel = 0.7f * m_metresPerPixel + 0.3f * felt;
    }
    if (m_metresPerPixel <= 0.0f) m_metresPerPixel = 4.0f / screenWidth;
    const float gap = SteeringLane(player) - target;
    const float step =
        std::clamp(gap / m_metresPerPixel, -MaxFingerStep * screenWidth, MaxFingerStep * screenWidth);
    m_lastTarget = target;
    m_lastFingerStep = step;
    return step;
}

void SimulatedPlayer::Steer(PlayerController& player) {
    const Vec2 screen = m_world.GetInput().ScreenSize();
    const Vec2 home{screen.x * 0.5f, screen.y * 0.25f};
    if (!m_down) {
        Touch(TouchPhase::Began, home);
        m_holdFrames = 1;
        m_lastFingerStep = 0.0f;
        m_doing = "steering";
        return;
    }
    ++m_holdFrames;
    // The finger moves a part of the way each frame, as a thumb does.
    const float reach = screen.x * 0.03f;
    float dx = 0.0f;
    switch (m_policy) {
        case BotPolicy::Idle:
            break;
        case BotPolicy::Steer:
            dx = SteerStep(player, screen.x);
            break;
        case BotPolicy::Random:
            // A lane relative to where the runner is now, changed every so often.
            if (m_randomLaneFrames <= 0) {
                m_randomLane = std::uniform_real_distribution<float>(-1.5f, 1.5f)(m_random);
                m_randomLaneFrames = std::uniform_int_distribution<int>(10, 90)(m_random);
            }
            --m_randomLaneFrames;
            dx = std::clamp(m_randomLane * 0.3f * screen.x * 0.02f, -reach, reach);
            break;
    }
    Vec2 next{m_position.x + dx, m_position.y};
    if (next.x < screen.x * 0.05f || next.x > screen.x * 0.95f) {
        // Out of thumb's reach: lift and put the finger down again in the middle.
        Lift();
        return;
    }
    Touch(TouchPhase::Moved, next);
    m_doing = "steering";
}

std::vector<PictureSpot> FreePictureSpots(const IColoringController& controller,
                                          const platform::Camera& camera, Vec2 screenSize) {
    std::vector<PictureSpot> spots;
    for (const ColoringPart* part : controller.Parts()) {
        if (part == nullptr || !part->GetGameObject()->IsActiveInHierarchy()) continue;
        const auto& points = part->PointsPositions();
        const auto& unlocked = part->UnlockParts();
        for (size_t k = 0; k < points.size(); ++k) {
            if (points[k] == nullptr || part->IsReserved(static_cast<int32_t>(k)) ||
                (k < unlocked.size() && unlocked[k] >= 0))
                continue;
            const Vec3 at = camera.WorldToScreenPoint(points[k]->GetPosition());
            if (at.z <= 0.0f || at.x < 0.0f || at.y < 0.0f || at.x >= screenSize.x || at.y >= screenSize.y)
                continue;
            spots.push_back({{at.x, at.y}, part->ColorType()});
        }
    }
    return spots;
}

void SimulatedPlayer::Colour(SkrivoLevelInfo& level) {
    IColoringManager* manager = level.ColoringManager();
    IColoringController* controller = manager != nullptr ? manager->ColoringController() : nullptr;
    platform::Camera* camera = platform::Camera::Main(m_world);
    std::vector<PictureSpot> spots;
    if (controller != nullptr && camera != nullptr)
        spots = FreePictureSpots(*controller, *camera, m_world.GetInput().ScreenSize());
    ++m_holdFrames;
    if (dynamic_cast<PencilGunColoringController*>(controller) != nullptr)
        AimTheGun(spots);
    else
        TapThePicture(spots, level.Player());
}

void SimulatedPlayer::AimTheGun(const std::vector<PictureSpot>& spots) {
    const Vec2 screen = m_world.GetInput().ScreenSize();
    // The gun fires while the finger is down; the finger goes down in the middle of the screen
    // (the marker does not jump to it) and drags the marker from there.
    if (!m_down) {
        Touch(TouchPhase::Began, {screen.x * 0.5f, screen.y * 0.5f});
        m_lastAimFingerStep = {};
        m_doing = "aiming the pencil gun";
        return;
    }
    const std::vector<PencilsGunAim*> aims = m_world.FindObjectsOfType<PencilsGunAim>();
    platform::Camera* camera = platform::Camera::Main(m_world);
    if (aims.empty() || camera == nullptr || spots.empty()) {
        Touch(TouchPhase::Stationary, m_position);
        m_doing = "holding the pencil gun";
        return;
    }
    const Vec3 marker = camera->WorldToScreenPoint(aims.front()->AimPosition());
    const Vec2 aimAt{marker.x, marker.y};
    // How far the marker went for the finger's last move, axis by axis. A marker held at the
    // board's edge does not move: that teaches nothing.
    auto learn = [](float& gain, float moved, float step) {
        if (std::fabs(step) < 0.5f) return;
        const float felt = moved / step;
        if (std::fabs(felt) > 0.05f) gain = 0.6f * gain + 0.4f * felt;
    };
    learn(m_aimGain.x, aimAt.x - m_lastAimScreen.x, m_lastAimFingerStep.x);
    learn(m_aimGain.y, aimAt.y - m_lastAimScreen.y, m_lastAimFingerStep.y);
    m_lastAimScreen = aimAt;

    const PictureSpot* nearest = &spots.front();
    for (const PictureSpot& spot : spots) {
        if (Vec2::Distance(spot.screen, aimAt) < Vec2::Distance(nearest->screen, aimAt)) nearest = &spot;
    }
    const float most = MaxFingerStep * screen.x;
    auto stepFor = [most](float gap, float gain) {
        const float sure = std::fabs(gain) < 0.1f ? std::copysign(0.1f, gain) : gain;
        return std::clamp(gap / sure, -most, most);
    };
    const Vec2 step{stepFor(nearest->screen.x - aimAt.x, m_aimGain.x),
                    stepFor(nearest->screen.y - aimAt.y, m_aimGain.y)};
    const Vec2 next{std::round(m_position.x + step.x), std::round(m_position.y + step.y)};
    if (next.x < screen.x * 0.05f || next.x > screen.x * 0.95f || next.y < screen.y * 0.05f ||
        next.y > screen.y * 0.95f) {
        // Out of thumb's reach: lift, and put the finger down again in the middle.
        Lift();
        return;
    }
    m_lastAimFingerStep = next - m_position;
    Touch(m_lastAimFingerStep.x == 0.0f && m_lastAimFingerStep.y == 0.0f ? TouchPhase::Stationary
                                                                         : TouchPhase::Moved,
          next);
    m_doing = "aiming the pencil gun";
}

void SimulatedPlayer::TapThePicture(const std::vector<PictureSpot>& spots, const PlayerController* player) {
    // A tap is one frame down and the next up; one every few frames.
    if (m_down) {
        Touch(TouchPhase::Ended, m_position);
        return;
    }
    if (m_holdFrames % 6 != 0) return;
    if (spots.empty()) {
        m_doing = "watching the picture";
        return;
    }
    // A pencil goes where it is tapped when its colour is carried: those parts first.
    std::vector<const PictureSpot*> choice;
    for (const PictureSpot& spot : spots) {
        if (player == nullptr) break;
        auto it = player->Pencils().find(spot.color);
        if (it != player->Pencils().end() && !it->second.empty()) choice.push_back(&spot);
    }
    if (choice.empty()) {
        for (const PictureSpot& spot : spots) choice.push_back(&spot);
    }
    const size_t pick = std::uniform_int_distribution<size_t>(0, choice.size() - 1)(m_random);
    Touch(TouchPhase::Began, choice[pick]->screen);
    m_doing = "tapping the picture";
}

}  // namespace skrivo

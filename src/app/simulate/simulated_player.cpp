#include "app/simulate/simulated_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "colouring/i_coloring_manager.h"
#include "colouring/pencil_gun_coloring_controller.h"
#include "game_flow/level_loader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "runner/level/level_glass.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/obstacles/base_object_with_animation.h"
#include "runner/obstacles/moving_object.h"
#include "runner/pencils/pencil.h"
#include "runner/player/player_controller.h"

namespace skrivo {

namespace {

using platform::TouchPhase;
using platform::Vec2;
using platform::Vec3;

// Frames between two taps on buttons: long enough for a panel to come in and settle.
constexpr int TapCooldownFrames = 30;
// How far ahead the bot looks, in metres, and how wide it reckons a pencil and an obstacle.
constexpr float LookAheadPencils = 30.0f;
constexpr float LookAheadObstacles = 12.0f;
constexpr float PencilReach = 0.45f;
constexpr float ObstacleReach = 0.9f;
constexpr float LaneStep = 0.25f;

bool NameHas(std::string_view name, std::string_view word) {
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    if (word.size() > name.size()) return false;
    for (size_t at = 0; at + word.size() <= name.size(); ++at) {
        bool same = true;
        for (size_t i = 0; i < word.size() && same; ++i) same = lower(name[at + i]) == lower(word[i]);
        if (same) return true;
    }
    return false;
}

// A button's place in the bot's preference: lower is taken first; none is never pressed.
std::optional<int> ButtonRank(std::string_view name, AdsChoice ads) {
    // An advertisement's own call to install another game is never what a player here wants.
    if (NameHas(name, "PlayNow")) return std::nullopt;
    // Playing straight through, a player leaves the settings alone.
    if (NameHas(name, "settings")) return std::nullopt;
    const bool video = NameHas(name, "video") || NameHas(name, "watch") || NameHas(name, "multipl") ||
                       NameHas(name, "reward") || NameHas(name, "ads") || NameHas(name, "adbutton");
    const bool refuse = NameHas(name, "decline") || NameHas(name, "skip") || NameHas(name, "nothanks") ||
                        NameHas(name, "lose") || NameHas(name, "close") || NameHas(name, "cancel");
    if (video)
        return ads == AdsChoice::Watch
                   ? 0
                   : std::optional<int>(ads == AdsChoice::None ? std::nullopt : std::optional<int>(9));
    if (refuse) return ads == AdsChoice::Watch ? 5 : 1;
    if (NameHas(name, "play")) return 2;
    return 3;
}

Vec2 ScreenCentre(const platform::Button& button) {
    auto* rect = button.GetGameObject()->GetComponent<platform::RectTransform>();
    if (rect == nullptr) return {-1, -1};
    const platform::Rect area = rect->GetScreenRect();
    return {std::round(area.x + area.width * 0.5f), std::round(area.y + area.height * 0.5f)};
}

}  // namespace

SimulatedPlayer::SimulatedPlayer(platform::World& world, LevelLoader& levels, BotPolicy policy, AdsChoice ads,
                                 unsigned seed)
    : m_world(world), m_levels(levels), m_policy(policy), m_ads(ads), m_adsNow(ads), m_random(seed) {}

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

platform::Button* SimulatedPlayer::ButtonToTap() const {
    platform::UiSystem& ui = platform::UiSystem::Of(m_world);
    platform::Button* best = nullptr;
    int bestRank = 0;
    for (platform::Button* button : m_world.FindObjectsOfType<platform::Button>()) {
        if (!button->GetGameObject()->IsActiveInHierarchy() || !button->IsInteractable()) continue;
        const Vec2 centre = ScreenCentre(*button);
        const Vec2 screen = m_world.GetInput().ScreenSize();
        if (centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y) continue;
        // Only what a finger there would reach: the button itself must be on top.
        platform::GameObject* top = ui.RaycastTop(centre);
        if (top == nullptr || !top->GetTransform().IsChildOf(button->GetGameObject()->GetTransform()))
            continue;
        const std::optional<int> rank = ButtonRank(button->GetGameObject()->GetName(), m_adsNow);
        if (!rank) continue;
        if (best == nullptr || *rank < bestRank) {
            best = button;
            bestRank = *rank;
        }
    }
    return best;
}

bool SimulatedPlayer::TapButton(platform::Button& button) {
    Lift();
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
    if (!running && m_tapCooldown == 0) {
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

float SimulatedPlayer::SteeringLane(PlayerController& player, float current) {
    platform::Transform& runner =
        player.MovingRoot() != nullptr ? *player.MovingRoot() : player.GetTransform();
    const Vec3 origin = runner.GetPosition();
    const Vec3 forward = player.GetTransform().Forward();
    const Vec3 right = player.GetTransform().Right();
    struct Seen {
        float ahead;
        float side;
    };
    auto place = [&](const platform::GameObject& object) {
        const Vec3 offset = object.GetTransform().GetPosition() - origin;
        return Seen{Vec3::Dot(offset, forward), Vec3::Dot(offset, right)};
    };
    std::vector<ColorType> carried;
    for (const auto& [color, pencils] : player.Pencils()) {
        if (!pencils.empty()) carried.push_back(color);
    }
    float low = -1.0f;
    float high = 1.0f;
    std::vector<std::pair<Seen, float>> wanted;  // place and worth
    std::vector<Seen> avoided;
    SkrivoLevelInfo* level = player.LevelInfo();
    if (level != nullptr) {
        for (const auto& ref : level->ScenePencils()) {
            Pencil* pencil = ref.Get();
            if (pencil == nullptr || pencil->CurrentState() != Pencil::State::LevelItem ||
                !pencil->GetGameObject()->IsActiveInHierarchy())
                continue;
            const Seen seen = place(*pencil->GetGameObject());
            if (seen.ahead < 0.0f || seen.ahead > LookAheadPencils) continue;
            low = std::min(low, seen.side);
            high = std::max(high, seen.side);
            const bool own = std::find(carried.begin(), carried.end(), pencil->Color()) != carried.end();
            wanted.push_back({seen, (own ? 1.0f : 0.3f) / (1.0f + seen.ahead * 0.15f)});
        }
    }
    auto avoid = [&](const platform::GameObject& object) {
        if (!object.IsActiveInHierarchy()) return;
        const Seen seen = place(object);
        if (seen.ahead < -0.5f || seen.ahead > LookAheadObstacles) return;
        low = std::min(low, seen.side);
        high = std::max(high, seen.side);
        avoided.push_back(seen);
    };
    // The obstacles of a level stay where the level put them (or go): looked up once a level.
    if (level != m_obstaclesOf) {
        m_obstaclesOf = level;
        m_obstacles.clear();
        for (auto* glass : m_world.FindObjectsOfType<LevelGlass>())
            m_obstacles.emplace_back(glass->GetGameObject());
        for (auto* obstacle : m_world.FindObjectsOfType<BaseObjectWithAnimation>())
            m_obstacles.emplace_back(obstacle->GetGameObject());
        for (auto* obstacle : m_world.FindObjectsOfType<MovingObject>())
            m_obstacles.emplace_back(obstacle->GetGameObject());
    }
    for (const auto& obstacle : m_obstacles) {
        if (platform::GameObject* object = obstacle.Get()) avoid(*object);
    }

    float bestLane = current;
    float bestScore = -1e9f;
    for (float lane = low; lane <= high + 1e-3f; lane += LaneStep) {
        float score = -0.05f * std::fabs(lane - current);
        for (const auto& [seen, worth] : wanted) {
            if (std::fabs(seen.side - lane) < PencilReach) score += worth;
        }
        for (const Seen& seen : avoided) {
            if (std::fabs(seen.side - lane) < ObstacleReach)
                score -= 5.0f / (1.0f + std::max(seen.ahead, 0.0f) * 0.1f);
        }
        if (score > bestScore + 1e-4f) {
            bestScore = score;
            bestLane = lane;
        }
    }
    return bestLane;
}

void SimulatedPlayer::Steer(PlayerController& player) {
    const Vec2 screen = m_world.GetInput().ScreenSize();
    const Vec2 home{screen.x * 0.5f, screen.y * 0.25f};
    if (!m_down) {
        Touch(TouchPhase::Began, home);
        m_holdFrames = 1;
        m_doing = "steering";
        return;
    }
    ++m_holdFrames;
    // The lane is relative to where the runner is now; the finger moves a part of the way
    // each frame, as a thumb does.
    float offset = 0.0f;
    switch (m_policy) {
        case BotPolicy::Idle:
            offset = 0.0f;
            break;
        case BotPolicy::Steer:
            offset = SteeringLane(player, 0.0f);
            break;
        case BotPolicy::Random:
            if (m_randomLaneFrames <= 0) {
                m_randomLane = std::uniform_real_distribution<float>(-1.5f, 1.5f)(m_random);
                m_randomLaneFrames = std::uniform_int_distribution<int>(10, 90)(m_random);
            }
            --m_randomLaneFrames;
            offset = m_randomLane * 0.3f;
            break;
    }
    float dx = std::clamp(offset * screen.x * 0.02f, -screen.x * 0.03f, screen.x * 0.03f);
    Vec2 next{m_position.x + dx, m_position.y};
    if (next.x < screen.x * 0.05f || next.x > screen.x * 0.95f) {
        // Out of thumb's reach: lift and put the finger down again in the middle.
        Lift();
        return;
    }
    Touch(TouchPhase::Moved, next);
    m_doing = "steering";
}

void SimulatedPlayer::Colour(SkrivoLevelInfo& level) {
    const Vec2 screen = m_world.GetInput().ScreenSize();
    IColoringManager* manager = level.ColoringManager();
    const bool gun = manager != nullptr &&
                     dynamic_cast<PencilGunColoringController*>(manager->ColoringController()) != nullptr;
    ++m_holdFrames;
    const float t = static_cast<float>(m_holdFrames) / 60.0f;
    if (gun) {
        // Hold and sweep the aim over the picture: the gun fires while the finger is down.
        const Vec2 at{screen.x * (0.5f + 0.3f * std::sin(t * 2.1f)),
                      screen.y * (0.55f + 0.2f * std::sin(t * 1.3f))};
        Touch(m_down ? TouchPhase::Moved : TouchPhase::Began, at);
        m_doing = "aiming the pencil gun";
        return;
    }
    // Tapping: one tap every few frames, over the picture's area in a spreading pattern.
    if (m_down) {
        Touch(TouchPhase::Ended, m_position);
        return;
    }
    if (m_holdFrames % 6 != 0) return;
    const int tap = m_holdFrames / 6;
    const float u = std::fmod(static_cast<float>(tap) * 0.618034f, 1.0f);
    const float v =
        std::fmod(static_cast<float>(tap) * 0.381966f + 0.5f * static_cast<float>(tap % 3) / 3.0f, 1.0f);
    Touch(TouchPhase::Began, {screen.x * (0.15f + 0.7f * u), screen.y * (0.35f + 0.45f * v)});
    m_holdFrames += 0;
    m_doing = "tapping the picture";
}

}  // namespace skrivo

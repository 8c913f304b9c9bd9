#pragma once
// The bot: a player with one finger. Every frame, before the World steps, it looks at what a
// player sees (the buttons on the screen, the runner and the objects in front of it, the
// picture at the finish) and touches the screen through the World's Input: it taps the
// buttons of the panels shown, taps to start the run, holds and drags to steer, holds and
// drags the pencil gun's aim marker onto the parts of the picture still uncoloured, or taps
// those parts in the tapping mode. It never calls the game to skip a step.
//
//   SimulatedPlayer bot(world, levelLoader, BotPolicy::Steer, AdsChoice::Close, seed);
//   bot.Act(frame, &recording);   // then world.Step(1 / 60.f)

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/simulate/button_choice.h"
#include "app/simulate/simulate_options.h"
#include "app/simulate/touch_recording.h"
#include "platform/core/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "runner/game_data/color_type.h"

namespace platform {
class Button;
class Camera;
class Collider;
class SimulatedPublisherAds;
class World;
}  // namespace platform

namespace skrivo {

class Glass;
class IColoringController;
class LevelLoader;
class PlayerController;
class SkrivoLevelInfo;

// A part of the picture still to colour, where it shows on the screen.
struct PictureSpot {
    platform::Vec2 screen;
    ColorType color;
};

// The free parts of the picture in play that lie on the screen, as `camera` shows them: the
// colouring controller's parts whose mask parts are neither coloured nor on their way.
std::vector<PictureSpot> FreePictureSpots(const IColoringController& controller,
                                          const platform::Camera& camera, platform::Vec2 screenSize);

class SimulatedPlayer {
public:
    // `publisherAds`, when given, is the stand-in ad network whose videos the bot watches or
    // closes as its AdsChoice says.
    SimulatedPlayer(platform::World& world, LevelLoader& levels, BotPolicy policy, AdsChoice ads,
                    unsigned seed, platform::SimulatedPublisherAds* publisherAds = nullptr);

    // Feeds this frame's touches; each one fed is added to `recording` when given.
    void Act(long frame, TouchRecording* recording);

    // Feeds the touches a recording has for `frame`, from `next` on; returns the index after them.
    size_t Replay(long frame, const TouchRecording& recording, size_t next);

    // What the bot last did, in a few words ("steering", "tapping 'OkButton'").
    const std::string& Doing() const { return m_doing; }

private:
    void Touch(platform::TouchPhase phase, platform::Vec2 position);
    void Lift();
    platform::Button* ButtonToTap();
    bool TapButton(platform::Button& button);
    void StartRun();
    void Steer(PlayerController& player);
    // The finger's move this frame, in pixels, toward the lane SteeringLane picks.
    float SteerStep(PlayerController& player, float screenWidth);
    // Where across the track the stack should go: toward pencils of the colours it carries
    // (and most of all of the colour the next pane ahead takes), clear of obstacles.
    float SteeringLane(PlayerController& player);
    void ForgetLevel(SkrivoLevelInfo* level);
    void Colour(SkrivoLevelInfo& level);
    // Hold and drag the gun's aim marker onto the free part of the picture nearest to it.
    void AimTheGun(const std::vector<PictureSpot>& spots);
    // Tap a free part of the picture, of a colour carried when there is one.
    void TapThePicture(const std::vector<PictureSpot>& spots, const PlayerController* player);

    platform::World& m_world;
    LevelLoader& m_levels;
    BotPolicy m_policy;
    AdsChoice m_ads;
    // The choice for the offer on the screen now (drawn at each tap when m_ads is Random).
    AdsChoice m_adsNow;
    std::mt19937 m_random;
    platform::SimulatedPublisherAds* m_publisherAds;
    ButtonKind m_bestKind = ButtonKind::Other;
    int m_onlyVideoFrames = 0;
    int m_glanceCooldown = 0;
    platform::Ref<platform::Button> m_lastTapped;
    int m_sameTaps = 0;
    platform::Ref<platform::Button> m_ignored;
    int m_ignoreFrames = 0;

    long m_frame = 0;
    TouchRecording* m_recording = nullptr;
    bool m_down = false;
    platform::Vec2 m_position;
    // Frames to wait before the next tap, so that a panel's animation can settle.
    int m_tapCooldown = 0;
    int m_holdFrames = 0;
    // The level they were looked up in (a Ref: a new level may come at the same address).
    platform::Ref<SkrivoLevelInfo> m_obstaclesOf;
    std::vector<platform::Ref<platform::Collider>> m_obstacles;
    std::vector<platform::Ref<Glass>> m_glasses;
    bool m_curved = false;
    float m_metresPerPixel = 0.0f;
    float m_lastTarget = 0.0f;
    float m_lastFingerStep = 0.0f;
    float m_randomLane = 0.0f;
    int m_randomLaneFrames = 0;
    // How far the aim marker moves on the screen for a pixel of finger, along x and y, as a
    // thumb learns it; and the finger's last move.
    platform::Vec2 m_aimGain{1.0f, 1.0f};
    platform::Vec2 m_lastAimFingerStep;
    platform::Vec2 m_lastAimScreen;
    std::string m_doing;
};

}  // namespace skrivo

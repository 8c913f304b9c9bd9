/*
 * Polls the input once per update and starts the current level's run on a new touch or left press.
 * The level is asked of the loader afresh each time, so a level change needs no notice here. Input
 * counts only while the level is not completed and its runner exists, stands still and has not
 * finished.
 */
#include "runner/level/first_touch_start.h"

#include "game_flow/level_loader.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/player/player_controller.h"

namespace skrivo {

void FirstTouchStartStandIn::Inject(platform::Container& container) {
    m_levelLoader = container.Resolve<LevelLoader>().get();
}

void FirstTouchStartStandIn::Update() {
    // A current level of another class gives nullptr and is left alone.
    auto* level = dynamic_cast<SkrivoLevelInfo*>(m_levelLoader->CurrentLevel());
    if (level == nullptr || level->IsLevelCompleted()) return;
    PlayerController* player = level->Player();
    if (player == nullptr || player->IsMoving() || player->IsFinished()) return;
    const platform::Input& input = GetWorld().GetInput();
    bool touched = input.GetMouseButtonDown(platform::MouseButton::Left);
    for (const platform::Touch& touch : input.Touches())
        touched = touched || touch.phase == platform::TouchPhase::Began;
    if (!touched) return;
    platform::Log::Info("Play-button stand-in: the first touch starts the run of '{0}'",
                        level->GetGameObject()->GetName());
    level->StartMoving();
}

}  // namespace skrivo

/*
 * Ends the colouring stage without a picture: Activate counts the pencils handed over and
 * schedules Finish for the next frame, and Finish tells the level that colouring is done. The
 * level is held from Initialize until DeInitialize; outside that span the calls that need it do
 * nothing.
 */
#include "runner/level/stand_in_coloring_manager.h"

#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/player/player_controller.h"

namespace skrivo {

PlayerController* StandInColoringManager::Player() const {
    SkrivoLevelInfo* level = m_levelInfo.Get();
    return level != nullptr ? level->Player() : nullptr;
}

void StandInColoringManager::Initialize(SkrivoLevelInfo& levelInfo, Mode mode) {
    (void)mode;
    m_levelInfo = platform::Ref<SkrivoLevelInfo>(&levelInfo);
    // -1 means nothing has been handed over yet, which keeps it apart from a finish reached with 0
    // pencils.
    m_handedOver = -1;
}

platform::Task<void> StandInColoringManager::Activate(const ColoringPencils& pencils) {
    m_handedOver = 0;
    // Sums the lists of all colours: 3 pencils of one and 2 of another give 5.
    for (const auto& [color, list] : pencils) m_handedOver += static_cast<int>(list.size());
    platform::Log::Info(
        "Stand-in colouring: {0} pencils handed over; there is no picture yet, so the level completes",
        m_handedOver);
    // Colouring ends on the next frame, once the level has taken the hand-over.
    platform::Ref<StandInColoringManager> self(this);
    // The callback holds a Ref instead of a bare this, because the component may be gone by the
    // next frame.
    GetWorld()
        .GetScheduler()
        .NextFrame([self] {
            if (StandInColoringManager* alive = self.Get()) alive->Finish(true);
        })
        .Detach();
    return platform::Task<void>::Completed();
}

void StandInColoringManager::Finish(bool isWin) {
    (void)isWin;
    if (SkrivoLevelInfo* level = m_levelInfo.Get()) level->FinishColoring();
}

void StandInColoringManager::RemovePencil(Pencil* pencil) {
    if (PlayerController* player = Player(); player != nullptr && pencil != nullptr) player->Remove(*pencil);
}

void StandInColoringManager::DeInitialize() {
    m_levelInfo = nullptr;
}

}  // namespace skrivo

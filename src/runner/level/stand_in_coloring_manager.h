#pragma once
// Stands in for the colouring manager until the picture colouring lands: it takes the carried
// pencils at the finish, says so in the log, and ends colouring at once, so the level completes.
// A level template names it on its "Coloring" object; the real "ColoringManager" replaces it.

#include "colouring/i_coloring_manager.h"
#include "platform/scene/ref.h"

namespace skrivo {

class StandInColoringManager : public IColoringManager {
public:
    PlayerController* Player() const override;
    void Finish(bool isWin) override;
    void SaveProgress() override {}
    void RemovePencil(Pencil* pencil) override;

    void Initialize(SkrivoLevelInfo& levelInfo, Mode mode) override;
    platform::Task<void> Activate(const ColoringPencils& pencils) override;
    void SetPause(bool isPause) override { (void)isPause; }
    void ContinueColoring() override {}
    void LevelCompleted() override {}
    void DeInitialize() override;
    IColoringController* ColoringController() const override { return nullptr; }

    // The pencils handed over at the finish, by count.
    int HandedOverPencils() const { return m_handedOver; }

private:
    platform::Ref<SkrivoLevelInfo> m_levelInfo;
    int m_handedOver = -1;
};

}  // namespace skrivo

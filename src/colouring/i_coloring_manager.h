#pragma once
// What the colouring controllers call back on (the first four members), followed by what the
// level controller drives. `ColoringManager` is the game's one implementation, a component
// of the level; `TestColoringManager` is the authoring stand-in with empty operations.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/task.h"
#include "runner/game_data/color_type.h"

namespace skrivo {

class IColoringController;
class Pencil;
class PlayerController;
class SkrivoLevelInfo;

// The runner's pencils by colour, as the level controller hands them over at the finish.
using ColoringPencils = std::map<ColorType, std::vector<Pencil*>>;

class IColoringManager : public platform::Component {
public:
    // Which controller kind the picture templates carry; the level passes
    // `CommonGameConfig::pencilGunEnabled` (true means PencilGun).
    enum class Mode : int32_t { Default = 0, PencilGun = 1 };

    // Called by the colouring controllers.
    // The runner of the level in play, or null without a level.
    virtual PlayerController* Player() const = 0;
    // The controller declares the colouring of the current picture over.
    virtual void Finish(bool isWin) = 0;
    // Persists the current picture's mask-part state.
    virtual void SaveProgress() = 0;
    // Takes one pencil out of the runner's stack.
    virtual void RemovePencil(Pencil* pencil) = 0;

    // Called by the level controller.
    virtual void Initialize(SkrivoLevelInfo& levelInfo, Mode mode) = 0;
    // Completes when the controller accepts input (after the gun is loaded in gun mode).
    virtual platform::Task<void> Activate(const ColoringPencils& pencils) = 0;
    virtual void SetPause(bool isPause) = 0;
    virtual void ContinueColoring() = 0;
    virtual void LevelCompleted() = 0;
    virtual void DeInitialize() = 0;
    // The controller of the picture in play, or null.
    virtual IColoringController* ColoringController() const = 0;
};

}  // namespace skrivo

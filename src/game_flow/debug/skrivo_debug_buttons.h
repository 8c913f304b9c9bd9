#pragma once
// The game's own debug options (category "Game"): the sub-level in play, coins, the seven
// epic pencil skins and the picture in play. Registered with the debug console by InitDebug
// in development builds only.
//
// Lifecycle: made and injected by InitDebug, which also subscribes Tick to every frame; lives
// to the end of the application.

#include <memory>
#include <optional>
#include <string>

#include "platform/scene/scheduler.h"
#include "platform/services/option_container.h"

namespace platform {
class Container;
class DebugConsole;
class World;
}  // namespace platform

namespace skrivo {

class User;
class ColoringConfig;
class GameCoreDataModel;
class GameDataModel;
class GameCoreConfig;

class SkrivoDebugButtons final : public platform::OptionContainer {
public:
    SkrivoDebugButtons();

    void Inject(platform::Container& container);

    // Announces "Sublevel" when it differs from the value last announced.
    void Tick();

    // The first sub-level id of the level in play; none when that level lists no sub-levels.
    std::optional<std::string> Sublevel() const;
    // 10000 coins more, saved.
    void AddMoney();
    // Grants and equips the seven epic pencil skins, each in place of the skin of its colour.
    void AddEpicSkins();
    // The picture index in play, 0 without colouring progress.
    int SetPicture() const;
    // Starts colouring afresh on picture index `value` in the level shown; nothing without one.
    void SetPicture(int value);

    // Creates the options injected from the application's `container`, adds them to `console`
    // and ticks them every frame of `scheduler`. Call sites compile it only with DEV_MARKETING.
    static std::shared_ptr<SkrivoDebugButtons> InitDebug(platform::Container& container,
                                                         platform::DebugConsole& console,
                                                         platform::Scheduler& scheduler);

private:
    std::shared_ptr<User> m_user;
    std::shared_ptr<ColoringConfig> m_coloringConfig;
    std::shared_ptr<GameCoreDataModel> m_gameModel;
    std::shared_ptr<GameDataModel> m_gameDataModel;
    std::shared_ptr<GameCoreConfig> m_gameCoreConfig;
    platform::World* m_world = nullptr;
    std::optional<std::string> m_lastSublevelIdValue = std::string();
    platform::ScheduleHandle m_tick;
};

}  // namespace skrivo

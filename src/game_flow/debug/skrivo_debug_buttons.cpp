/*
 * Lets a developer change coins, pencil skins and the picture through the same user and game
 * models that the game plays from. The three changes are saved at once, while the sub-level is
 * read-only and is polled by Tick to keep the console current. Inject must run before any option
 * is used, since the callbacks dereference the resolved models without a check; InitDebug does so
 * before adding the options to the console.
 */
#include "game_flow/debug/skrivo_debug_buttons.h"

#include <utility>

#include "colouring/coloring_config.h"
#include "colouring/coloring_manager.h"
#include "game_flow/game_core_config.h"
#include "game_flow/game_core_module.h"
#include "platform/core/container.h"
#include "platform/scene/world.h"
#include "platform/services/debug_console.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"
#include "runner/game_data/pencil_item.h"
#include "runner/level/skrivo_level_info.h"

namespace skrivo {

namespace {

constexpr double kAddedMoney = 10000.0;

// The colour is listed beside the id because it is needed twice: to build the item and to find the
// equipped skin that gives way to it.
constexpr std::pair<const char*, ColorType> kEpicSkins[] = {
    {"crayon_blue_epic", ColorType::Blue},     {"crayon_green_epic", ColorType::Green},
    {"crayon_orange_epic", ColorType::Orange}, {"crayon_pink_epic", ColorType::Pink},
    {"crayon_violet_epic", ColorType::Violet}, {"crayon_yellow_epic", ColorType::Yellow},
    {"crayon_red_epic", ColorType::Red},
};

// Unequips the first equipped pencil skin of that colour, equips the owned `id` beside the
// others and saves.
void EquipInPlaceOfColour(User& user, const std::string& id, ColorType color) {
    for (const auto& equipped : user.Data().EquippedItems()) {
        auto pencil = std::dynamic_pointer_cast<PencilItem>(equipped);
        if (pencil && pencil->GetColorType() == color) {
            user.UnequipItem(equipped);
            // Stopping here keeps the loop from walking on through a list that UnequipItem may
            // have just changed.
            break;
        }
    }
    user.EquipItem(user.GetItem(id), false);
    user.Save();
}

}  // namespace

SkrivoDebugButtons::SkrivoDebugButtons() {
    AddString("Game", "Sublevel", [this] { return Sublevel().value_or(std::string()); });
    AddButton("Game", "AddMoney", [this] { AddMoney(); });
    AddButton("Game", "AddEpicSkins", [this] { AddEpicSkins(); });
    AddInt(
        "Game", "SetPicture", [this] { return SetPicture(); }, [this](int value) { SetPicture(value); });
}

void SkrivoDebugButtons::Inject(platform::Container& container) {
    m_user = container.Resolve<User>();
    m_coloringConfig = container.Resolve<ColoringConfig>();
    m_gameModel = container.Resolve<GameCoreDataModel>();
    m_gameDataModel = container.Resolve<GameDataModel>();
    m_gameCoreConfig = container.Resolve<GameCoreConfig>();
    // Only a plain pointer is kept, so the world must be owned elsewhere for as long as these
    // options are in use.
    m_world = container.Resolve<platform::World>().get();
}

void SkrivoDebugButtons::Tick() {
    std::optional<std::string> sublevel = Sublevel();
    // The remembered value starts as a present string, not as nullopt, so a level without
    // sub-levels also differs on the first tick and is announced.
    if (sublevel == m_lastSublevelIdValue) return;
    m_lastSublevelIdValue = std::move(sublevel);
    RaisePropertyChanged("Sublevel");
}

std::optional<std::string> SkrivoDebugButtons::Sublevel() const {
    // CurrentSubLevel plays no part here: the first id is returned even while a later sub-level is
    // running, unlike GameCoreModule::GetSublevelId.
    const LevelsConfig::LevelConfig level =
        m_gameCoreConfig->GetLevelsConfig().GetLevelConfig(m_user->Data().CurrentLevelIndex.Value());
    if (level.SubLevels.empty()) return std::nullopt;
    return level.SubLevels.front();
}

void SkrivoDebugButtons::AddMoney() {
    m_user->SetCoinsCount(m_user->CoinsCount() + kAddedMoney);
    m_user->Save();
}

void SkrivoDebugButtons::AddEpicSkins() {
    for (const auto& [id, color] : kEpicSkins) {
        auto skin = std::make_shared<PencilItem>(id, color);
        skin->SetIsEquipable(true);
        // The item has to be in the inventory first, because EquipInPlaceOfColour fetches it by
        // id. That helper also saves, so the user record is written once per skin.
        m_user->AddItem(skin, false, false);
        EquipInPlaceOfColour(*m_user, id, color);
    }
}

int SkrivoDebugButtons::SetPicture() const {
    const auto& progress = m_gameDataModel->Data().Progress;
    return progress ? progress->Id : 0;
}

void SkrivoDebugButtons::SetPicture(int value) {
    SkrivoLevelInfo* level = SkrivoLevelInfo::FromResult(*m_gameModel->Result, *m_world);
    if (level == nullptr) return;
    auto* coloring = dynamic_cast<ColoringManager*>(level->ColoringManager());
    // The entered value is one above the stored id. With 10 items, 10 stores 9, while 11 is past
    // the end and stores -1.
    const bool known = value - 1 < static_cast<int>(m_coloringConfig->Items().size());
    m_gameDataModel->Data().LastUnlockPictureId = known ? value - 1 : -1;
    m_gameDataModel->Save();
    // If the level's colouring manager is of another type the cast yields null: the unlock id is
    // saved all the same, and only the picture change is skipped.
    if (coloring != nullptr) coloring->SetPictureById(value);
}

std::shared_ptr<SkrivoDebugButtons> SkrivoDebugButtons::InitDebug(platform::Container& container,
                                                                  platform::DebugConsole& console,
                                                                  platform::Scheduler& scheduler) {
    auto buttons = std::make_shared<SkrivoDebugButtons>();
    buttons->Inject(container);
    console.Add(buttons);
    SkrivoDebugButtons* self = buttons.get();
    buttons->m_tick = scheduler.Every(0.0f, [self] { self->Tick(); });
    return buttons;
}

}  // namespace skrivo

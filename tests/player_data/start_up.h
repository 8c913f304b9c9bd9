#pragma once
// One run of the game's start-up over a preferences store: the persistence bindings, every
// data model of the save format bound in start-up order, and the loading sequence.

#include <memory>
#include <string_view>
#include <vector>

#include "framework/commands/macro_command.h"
#include "meta_modules/gifts/gifts_data_model.h"
#include "meta_modules/result_screen/result_screen_data_model.h"
#include "meta_modules/shop/shop_data_model.h"
#include "meta_modules/temporary_reward/temporary_reward_data_model.h"
#include "platform/core/container.h"
#include "platform/core/json_archive.h"
#include "platform/storage/preferences.h"
#include "player_data/data_model.h"
#include "player_data/persistence_installer.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"
#include "runner/game_data/game_data_save_types.h"

namespace skrivo::testing {

// Stands in for the game-core module's record: no members, stored as an empty object.
struct EmptyRecord final : platform::IJsonRecord {
    void Describe(platform::JsonArchive&) override {}
};
class GameCoreModel final : public DataModelOf<EmptyRecord> {
public:
    std::string_view FullClassName() const override { return "Tarsel.GameCore.Main.DataModel"; }
};

class StartUp {
public:
    explicit StartUp(std::shared_ptr<platform::IPreferences> preferences) {
        container.Bind<platform::IPreferences>().FromInstance(preferences);
        auto types = InstallPersistence(container);
        RegisterGameDataSaveTypes(*types);
        // Module installers first, then the meta core: the User, then the auto-bound models.
        gameCore = DataModel::BindData<GameCoreModel>(container);
        gift = DataModel::BindData<GiftDataModel>(container);
        shop = DataModel::BindData<ShopDataModel>(container);
        temporaryReward = DataModel::BindData<TemporaryRewardDataModel>(container);
        resultScreen = DataModel::BindData<ResultScreenData>(container);
        user = DataModel::BindData<User>(container);
        BindAutoDataModels<GameDataModel>(container);
        container.InjectQueued();
        gameData = container.Resolve<GameDataModel>();
    }

    // The start-up loading sequence: one load command per data model, in binding order.
    // Returns its result; `loaders` keeps the commands for inspection.
    bool LoadAll() {
        auto sequence = std::make_shared<SequenceCommand>();
        loaders.clear();
        for (const auto& model : container.ResolveAll<DataModel>()) {
            loaders.push_back(model->GetLoader());
            sequence->Add(loaders.back());
        }
        bool result = false;
        bool completed = false;
        sequence->AddCompleted(ICommand::CompletedHandler([&](ICommand&, bool r) {
            result = r;
            completed = true;
        }));
        sequence->Execute();
        return completed && result;
    }

    platform::Container container;
    std::shared_ptr<GameCoreModel> gameCore;
    std::shared_ptr<GiftDataModel> gift;
    std::shared_ptr<ShopDataModel> shop;
    std::shared_ptr<TemporaryRewardDataModel> temporaryReward;
    std::shared_ptr<ResultScreenData> resultScreen;
    std::shared_ptr<User> user;
    std::shared_ptr<GameDataModel> gameData;
    std::vector<std::shared_ptr<LoadDataCommand>> loaders;
};

}  // namespace skrivo::testing

// Records written by hand in the save format (two-space indentation, "$type" first, reactive
// values as {"Value", "HasValue"}, doubles with a fractional part, ISO 8601 date-times) must
// load, and writing the loaded record must give the very same text back.

#include <gtest/gtest.h>

#include "platform/storage/memory_preferences.h"
#include "player_data/game_clock.h"
#include "player_data/save_types.h"
#include "runner/game_data/pencil_item.h"
#include "start_up.h"

namespace skrivo {
namespace {

using testing::StartUp;

// 2024-03-05 07:08:09 UTC; the bonus below ended at midnight of that day.
platform::DateTime RecordsNow() {
    // The parts are a fixed valid date, so the result can be dereferenced without a check.
    return *platform::DateTime::FromParts(2024, 3, 5, 7, 8, 9, 0, platform::DateTimeKind::Utc);
}
// Ignores the instant it is asked about and answers +02:00 in ticks. The golden date-time carries
// that offset, so with the zone of the test machine the written text could differ from the stored
// one.
int64_t PlusTwoHours(int64_t) {
    return 2 * platform::TimeSpan::TicksPerHour;
}

// Compared character by character after a save, so member order, indentation and the ".0" of whole
// doubles all matter. EndTime counts ticks of 100 ns from year 1: 738949 days of 864000000000
// ticks give 638451936000000000, the midnight that starts 2024-03-05. The user has no "Id" member
// here because an unset string is left out when writing.
constexpr const char* kUserGolden = R"({
  "CurrentTimeBonus": {
    "AddPercentes": 50.0,
    "EndTime": 638451936000000000
  },
  "IsBonusTimeActive": {
    "Value": false,
    "HasValue": true
  },
  "CurrentLevelNumber": 5,
  "CurrentLevelIndex": {
    "Value": 4,
    "HasValue": true
  },
  "CurrentSubLevel": {
    "Value": 1,
    "HasValue": true
  },
  "AttemptsLevel": 4,
  "AttemptsCount": 2,
  "PlayTime": 12.5,
  "FirstBonusTimeReceived": true,
  "SoundEnabled": true,
  "VibrationEnabled": false,
  "Items": [
    {
      "$type": "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Tarsel.Core.Modules",
      "Id": "Coins",
      "IsEquipable": false,
      "ReactiveValue": {
        "Value": 1250.0,
        "HasValue": true
      },
      "Value": 1250.0
    },
    {
      "$type": "PencilItem, game-main",
      "Id": "pencil_red_epic",
      "IsEquipable": true,
      "ReactiveValue": {
        "Value": 1.0,
        "HasValue": true
      },
      "Value": 1.0,
      "ColorType": 1
    },
    {
      "$type": "PencilItem, game-main",
      "Id": "pencil_blue_default",
      "IsEquipable": true,
      "ReactiveValue": {
        "Value": 2.0,
        "HasValue": true
      },
      "Value": 2.0,
      "ColorType": 3
    }
  ],
  "EquippedItems": [
    {
      "$type": "PencilItem, game-main",
      "Id": "pencil_red_epic",
      "IsEquipable": true,
      "ReactiveValue": {
        "Value": 1.0,
        "HasValue": true
      },
      "Value": 1.0,
      "ColorType": 1
    }
  ],
  "FailsCount": 0
})";

// Covers both list layouts: a filled list puts each element on its own line, an empty one stays
// "[]". "Progress" is optional and present here, while a default record leaves it out. The half
// second is written as ".5", without trailing zeros.
constexpr const char* kGameDataGolden = R"({
  "Progress": {
    "Id": 2,
    "Parts": [
      {
        "UnlockParts": [
          0,
          -1,
          2,
          -1,
          -1
        ]
      },
      {
        "UnlockParts": []
      }
    ]
  },
  "StartPencilsLevel": {
    "Value": 1,
    "HasValue": true
  },
  "KeyPartsCount": {
    "Value": 2,
    "HasValue": true
  },
  "KeysCount": 1,
  "GrindingTimeLevel": 3,
  "ColoringChanceLevel": 0,
  "LastUnlockPictureId": 1,
  "LastIncomeCollectedTime": "2024-03-05T09:08:09.5+02:00",
  "IsIncomeAvailable": true
})";

// Pins the clock and the local time zone, both of which are global to the process, so that the
// written text does not depend on when and where the tests run.
class GoldenRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each setter hands back the source it replaces, which is kept so that TearDown can
        // restore it.
        m_previousClock = SetGameClockSource(&RecordsNow);
        m_previousZone = platform::SetLocalOffsetSource(&PlusTwoHours);
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a failed ASSERT, so later tests in the same process
        // do not inherit the fixed clock or zone.
        SetGameClockSource(m_previousClock);
        platform::SetLocalOffsetSource(m_previousZone);
    }

    // Shared with StartUp and also held here, so a test can plant text before loading and read
    // what was written afterwards.
    std::shared_ptr<platform::MemoryPreferences> prefs = std::make_shared<platform::MemoryPreferences>();

private:
    GameClockSource m_previousClock = nullptr;
    platform::LocalOffsetSource m_previousZone = nullptr;
};

TEST_F(GoldenRecordsTest, AUserRecordWithCoinsSkinsAndLevelCountersLoads) {
    prefs->SetString(save_keys::kUser, kUserGolden);
    StartUp run(prefs);
    ASSERT_TRUE(run.LoadAll());
    // Index 5 is the user record in binding order. LoadAll also succeeds when a record is
    // unreadable and replaced by a default, so the outcome has to be checked on its own.
    ASSERT_EQ(run.loaders[5]->Outcome(), LoadOutcome::Loaded);

    const UserModel& data = run.user->Data();
    EXPECT_EQ(run.user->CoinsCount(), 1250.0);
    EXPECT_EQ(run.user->CoinsCountReactive().Value(), 1250.0);
    EXPECT_EQ(data.CurrentLevelNumber, 5);
    EXPECT_EQ(data.CurrentLevelIndex.Value(), 4);
    EXPECT_EQ(data.CurrentSubLevel.Value(), 1);
    EXPECT_EQ(data.AttemptsLevel, 4);
    EXPECT_EQ(data.AttemptsCount, 2);
    EXPECT_EQ(data.PlayTime, 12.5f);
    EXPECT_FALSE(data.VibrationEnabled);
    EXPECT_EQ(data.CurrentTimeBonus().AddPercentes, 50.0f);
    EXPECT_FALSE(data.IsBonusTimeActive().Value());

    // Selects by class: the coins entry is skipped and the two pencils keep their stored order.
    auto skins = run.user->GetItems<PencilItem>();
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins[0]->Id(), "pencil_red_epic");
    EXPECT_EQ(skins[0]->GetColorType(), ColorType::Red);
    EXPECT_EQ(skins[1]->Value(), 2.0);
    EXPECT_EQ(skins[1]->ReactiveValue().Value(), 2.0);
    auto equipped = run.user->GetEquippedItem<PencilItem>();
    ASSERT_NE(equipped, nullptr);
    EXPECT_EQ(equipped->Id(), "pencil_red_epic");
    EXPECT_NE(equipped, skins[0]) << "each equipped entry is its own copy in the stored text";
    // The equipped pencil is a separate object from skins[0], so this match cannot rest on the
    // address. The blue pencil has the same class and still does not match, so the class alone is
    // not enough either.
    EXPECT_TRUE(run.user->IsEquippedItem(*skins[0]));
    EXPECT_FALSE(run.user->IsEquippedItem(*skins[1]));

    // Nothing was changed since loading, so any difference in the text comes from reading or
    // writing it.
    run.user->Save();
    EXPECT_EQ(prefs->GetString(save_keys::kUser), kUserGolden);
}

TEST_F(GoldenRecordsTest, AGameRecordWithColouringProgressAndADateTimeLoads) {
    prefs->SetString(save_keys::kGameData, kGameDataGolden);
    StartUp run(prefs);
    ASSERT_TRUE(run.LoadAll());

    const GameData& data = run.gameData->Data();
    // An assertion rather than an expectation, because the lines below dereference the optional.
    ASSERT_TRUE(data.Progress.has_value());
    EXPECT_EQ(data.Progress->Id, 2);
    ASSERT_EQ(data.Progress->Parts.size(), 2u);
    EXPECT_EQ(data.Progress->Parts[0].UnlockParts, (std::vector<int32_t>{0, -1, 2, -1, -1}));
    EXPECT_TRUE(data.Progress->Parts[1].UnlockParts.empty());
    EXPECT_EQ(data.StartPencilsLevel.Value(), 1);
    EXPECT_EQ(data.KeyPartsCount.Value(), 2);
    EXPECT_EQ(data.KeysCount, 1);
    EXPECT_EQ(data.GrindingTimeLevel, 3);
    EXPECT_EQ(data.LastUnlockPictureId, 1);
    EXPECT_TRUE(data.IsIncomeAvailable);
    // A text with an offset becomes a local time. Converted back, 09:08:09.5 at +02:00 is
    // 07:08:09.5 UTC, where the half second is 5'000'000 ticks.
    EXPECT_EQ(data.LastIncomeCollectedTime.Kind(), platform::DateTimeKind::Local);
    EXPECT_EQ(data.LastIncomeCollectedTime.ToUniversalTime(),
              *platform::DateTime::FromParts(2024, 3, 5, 7, 8, 9, 5'000'000, platform::DateTimeKind::Utc));

    run.gameData->Save();
    EXPECT_EQ(prefs->GetString(save_keys::kGameData), kGameDataGolden);
}

TEST_F(GoldenRecordsTest, DefaultRecordsAreWrittenInTheSaveFormat) {
    StartUp run(prefs);
    ASSERT_TRUE(run.LoadAll());
    // No Save is called: loading from an empty store already writes the defaults. The unset
    // Progress is absent, no picture is unlocked yet (-1), and the default date carries neither
    // "Z" nor an offset.
    EXPECT_EQ(prefs->GetString(save_keys::kGameData), R"({
  "StartPencilsLevel": {
    "Value": 0,
    "HasValue": true
  },
  "KeyPartsCount": {
    "Value": 0,
    "HasValue": true
  },
  "KeysCount": 0,
  "GrindingTimeLevel": 0,
  "ColoringChanceLevel": 0,
  "LastUnlockPictureId": -1,
  "LastIncomeCollectedTime": "0001-01-01T00:00:00",
  "IsIncomeAvailable": false
})");
    EXPECT_EQ(prefs->GetString(save_keys::kShop), "{\n  \"UnlockedItems\": []\n}");
    EXPECT_EQ(prefs->GetString(save_keys::kGift), "{\n  \"GiftConfigIndex\": 0\n}");
}

TEST_F(GoldenRecordsTest, AUtcDateTimeKeepsItsKind) {
    prefs->SetString(save_keys::kGameData, R"({"LastIncomeCollectedTime": "2024-03-05T07:08:09Z"})");
    StartUp run(prefs);
    ASSERT_TRUE(run.LoadAll());
    EXPECT_EQ(run.gameData->Data().LastIncomeCollectedTime.Kind(), platform::DateTimeKind::Utc);
    run.gameData->Save();
    // The stored text held one member but the save writes the whole record, so only this member is
    // searched for. The closing quote right after "Z" rules out an added offset.
    EXPECT_NE(
        prefs->GetString(save_keys::kGameData).find("\"LastIncomeCollectedTime\": \"2024-03-05T07:08:09Z\""),
        std::string::npos);
}

}  // namespace
}  // namespace skrivo

#pragma once
// The records the save-loop helper writes in generation n, and the check that a record read
// back is exactly one of them. Generation n: the User record of step n, and the game record
// of step n or n - 1 (it is saved right after the User record).

#include <string>

#include "runner/game_data/pencil_item.h"
#include "start_up.h"

namespace skrivo::testing {

inline constexpr int kSkinKinds = 20;

inline std::string SkinId(int n) {
    return "skin_" + std::to_string(n % kSkinKinds);
}

// Applies step n to the records (the User gains one skin per step).
inline void ApplyGameStep(StartUp& run, int n);

inline void ApplyStep(StartUp& run, int n) {
    UserModel& user = run.user->Data();
    run.user->SetCoinsCount(n * 10.0);
    user.CurrentLevelIndex.SetValue(n);
    user.CurrentLevelNumber = n;
    user.AttemptsCount = n;
    run.user->AddItem(std::make_shared<PencilItem>(SkinId(n), static_cast<ColorType>(1 + n % 9)));
    ApplyGameStep(run, n);
}

// The game record's part of step n.
inline void ApplyGameStep(StartUp& run, int n) {
    GameData& game = run.gameData->Data();
    game.KeysCount = n;
    game.Progress = GameData::ColoringProgress{};
    game.Progress->Id = n;
    for (int part = 0; part < n % 6; ++part) {
        game.Progress->Parts.push_back({std::vector<int32_t>(static_cast<size_t>(part + 1), n)});
    }
    game.LastIncomeCollectedTime =
        platform::DateTime(platform::DateTime::UnixEpochTicks, platform::DateTimeKind::Utc)
            .AddSeconds(static_cast<double>(n));
}

// Empty when the loaded records are those of some generation; otherwise what is wrong.
inline std::string CheckGeneration(StartUp& run, int& generation) {
    const UserModel& user = run.user->Data();
    const int n = user.AttemptsCount;
    generation = n;
    if (run.user->CoinsCount() != n * 10.0 || user.CurrentLevelIndex.Value() != n ||
        user.CurrentLevelNumber != n) {
        return "user counters disagree with generation " + std::to_string(n);
    }
    for (int kind = 0; kind < kSkinKinds; ++kind) {
        // Steps 1..n added skin (k % kinds) once each.
        int expected = 0;
        for (int k = 1; k <= n; ++k) {
            expected += (k % kSkinKinds == kind) ? 1 : 0;
        }
        auto item = run.user->GetItem(SkinId(kind));
        const double value = item ? item->Value() : 0.0;
        if (value != expected) {
            return "skin " + SkinId(kind) + " has " + std::to_string(value) + " in generation " +
                   std::to_string(n);
        }
    }
    const GameData& game = run.gameData->Data();
    const int m = game.KeysCount;
    if (m != n && m != n - 1) {
        return "game record of step " + std::to_string(m) + " beside user step " + std::to_string(n);
    }
    if (m > 0) {
        if (!game.Progress || game.Progress->Id != m ||
            game.Progress->Parts.size() != static_cast<size_t>(m % 6)) {
            return "game progress disagrees with step " + std::to_string(m);
        }
        for (size_t part = 0; part < game.Progress->Parts.size(); ++part) {
            if (game.Progress->Parts[part].UnlockParts != std::vector<int32_t>(part + 1, m)) {
                return "game progress part disagrees with step " + std::to_string(m);
            }
        }
        const auto time = platform::DateTime(platform::DateTime::UnixEpochTicks, platform::DateTimeKind::Utc)
                              .AddSeconds(static_cast<double>(m));
        if (game.LastIncomeCollectedTime != time) {
            return "game time disagrees with step " + std::to_string(m);
        }
    }
    return {};
}

}  // namespace skrivo::testing

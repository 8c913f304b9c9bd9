/*
 * Lists the members of the game record for the JSON archive, tying each field to its stored name.
 * The strings are the save format: a renamed one no longer matches records already written.
 */
#include "runner/game_data/game_data.h"

namespace skrivo {

void GameData::Describe(platform::JsonArchive& archive) {
    archive.Member("Progress", Progress);
    archive.Member("StartPencilsLevel", StartPencilsLevel);
    archive.Member("KeyPartsCount", KeyPartsCount);
    archive.Member("KeysCount", KeysCount);
    archive.Member("GrindingTimeLevel", GrindingTimeLevel);
    archive.Member("ColoringChanceLevel", ColoringChanceLevel);
    archive.Member("LastUnlockPictureId", LastUnlockPictureId);
    archive.Member("LastIncomeCollectedTime", LastIncomeCollectedTime);
    archive.Member("IsIncomeAvailable", IsIncomeAvailable);
}

}  // namespace skrivo

#pragma once
// `skrivo validate-assets [--assets DIR] [--sources DIR]`: checks a game's assets folder
// before it ships:
//   - every catalogue entry names a file inside the folder that loads as its type;
//   - every template is made headless, inside the booted game, without an error line;
//   - every level of the level list has its sub-levels, each with its template;
//   - every picture's masks match their artwork's size, its mask parts and its aim points;
//   - every text key that the code (read from --sources, by default the folder's sibling
//     src/) or a template uses is in every language;
//   - every asset a level or a picture of the picture list names is loaded with the levels;
//   - every sound a template or the code plays has a clip in the audio database;
//   - every configuration reads cleanly and keeps its defaults where it leaves fields out.
// Each problem is one line "<file>: <JSON path>: <reason>", the file relative to the folder.

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_environment.h"

namespace skrivo {

struct AssetProblem {
    std::string file;  // relative to the assets folder ("configs/levels_config.json")
    std::string path;  // JSON path inside it ("/Levels/3/sublevel_ids/0"), "/" for the whole file
    std::string reason;

    std::string ToString() const;
};

// Every problem found in `assets`; `sources` is the game's source folder (empty: no code is
// read for text keys and sounds). `notes` receives what could not be checked here (a
// template whose components need services that only the module showing it binds).
std::vector<AssetProblem> ValidateAssets(const std::filesystem::path& assets,
                                         const std::filesystem::path& sources,
                                         std::vector<AssetProblem>* notes = nullptr);

// 0 when the folder has no problem, 1 when it has some (each printed to `out`), 2 for a bad
// command line.
int RunValidateAssetsCommand(std::span<const std::string_view> args, const AppEnvironment& environment,
                             std::ostream& out, std::ostream& err);

}  // namespace skrivo

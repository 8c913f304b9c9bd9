// GCC 12 at -O1 (the sanitizer build) warns falsely about a std::function inside std::regex
// as "maybe uninitialized"; the warning is off for this file alone (it is kept out of unity
// batches, see CMakeLists.txt).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "app/validate_assets_command.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include "app/boot/game_boot.h"
#include "app/boot/game_scene.h"
#include "app/boot/game_types.h"
#include "app/demo/demo_scene.h"
#include "colouring/coloring_config.h"
#include "colouring/coloring_part.h"
#include "colouring/picture_stage.h"
#include "framework/ads/abstract_ad_config.h"
#include "framework/asset_provider/asset_types.h"
#include "game_flow/game_core_config.h"
#include "game_flow/levels_config.h"
#include "meta_room/upgrades/upgrade_params_config.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/assets_folder.h"
#include "platform/assets/loaded_assets.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/render/render_resources.h"
#include "platform/scene/world.h"
#include "platform/storage/memory_preferences.h"
#include "platform/templates/asset_ref.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/field_json.h"
#include "platform/templates/template.h"
#include "runner/game_data/common_game_config.h"
#include "runner/pencils/colors_config.h"
#include "runner/pencils/pencil_reward_config.h"
#include "ui/ui_message_board_button.h"

namespace skrivo {

namespace {

namespace fs = std::filesystem;

constexpr float FrameSeconds = 1.0f / 60.0f;
// The limit for loading the assets and for starting the game: 600 steps of 1/60 s are 10 seconds
// of world time, however long they take in real time. An asset still loading at the end is
// reported as one that does not load.
constexpr int MaximumLoadFrames = 600;
constexpr const char* ValidateAssetsUsage = "usage: skrivo validate-assets [--assets DIR] [--sources DIR]\n";

// The error lines logged while it lives; warnings and information pass on as before.
class ErrorLines {
public:
    // Error lines are kept here and not passed on, so the caller decides whether they become
    // problems or are dropped. The sink holds `this`, so the object must stay where it is while it
    // is installed.
    ErrorLines() {
        m_previous = platform::Log::SetSink([this](platform::LogLevel level, std::string_view line) {
            if (level == platform::LogLevel::Error)
                m_lines.emplace_back(line);
            else if (level == platform::LogLevel::Warning && m_previous)
                m_previous(level, line);
        });
    }
    // Puts back the sink found at construction, so two of these must end in the reverse order of
    // their making.
    ~ErrorLines() { platform::Log::SetSink(m_previous); }
    // A copy would put the old sink back at its own end, while the first object still expects to
    // collect.
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    // The lines logged since the last call.
    std::vector<std::string> Take() { return std::exchange(m_lines, {}); }

private:
    platform::LogSink m_previous;
    std::vector<std::string> m_lines;
};

// Nothing is returned, with `error` set, both when the file cannot be opened and when its text is
// not JSON; `error` must not be null.
std::optional<platform::Json> ReadJson(const fs::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return platform::ParseJson(text.str(), error);
}

// A file that cannot be opened gives an empty text, the same as an empty file. Callers that must
// tell the two apart use ReadJson first.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A member of an object, or null for anything else: data read here may have any shape.
const platform::Json& At(const platform::Json& json, const char* name) {
    // Static, so the returned reference stays valid after the call. A null is no object either, so
    // a lookup on a result that was not found gives null again instead of throwing.
    static const platform::Json none;
    if (!json.is_object()) return none;
    const auto found = json.find(name);
    return found != json.end() ? *found : none;
}

// A value of another type reads as empty, like one left out. A "Prefab" of 5 thus becomes '' and
// is reported as not in the catalogue, without a check of its own.
std::string TextAt(const platform::Json& json, const char* name) {
    const platform::Json& value = At(json, name);
    return value.is_string() ? value.get<std::string>() : std::string();
}

// One pass over an assets folder. The catalogue is read first, every asset is then loaded through
// it, and the later checks compare the loaded JSON of one asset with that of others or build the
// templates in a booted game. All checks report through Add; an asset that failed to load has its
// report already, so the later checks pass over it silently.
class Validation {
public:
    // The sources folder is made absolute so that it has a parent to name files from: "src"
    // becomes "/work/src", and a file in it is reported as "src/app/x.cpp". An empty path stays
    // empty, which NamesInCode takes as no code to search.
    Validation(fs::path assets, const fs::path& sources)
        : m_assets(std::move(assets)), m_sources(sources.empty() ? sources : fs::absolute(sources)) {}

    // Templates that could not be checked here, with the reason; not problems.
    const std::vector<AssetProblem>& Notes() const { return m_notes; }

    // The order matters: ReadCatalogue fills m_catalog, which everything looks up, and
    // LoadEveryAsset fills m_handles, behind JsonOf, and m_loaded, which the templates need.
    // Without a catalogue nothing else can be checked, so its problems are returned alone. The
    // list is moved out, so Run is for one call per object.
    std::vector<AssetProblem> Run() {
        if (!ReadCatalogue()) return std::move(m_problems);
        LoadEveryAsset();
        CheckLevelList();
        CheckLoadedWithTheLevels();
        CheckPictures();
        CheckTexts();
        CheckSounds();
        CheckConfigurations();
        CheckTemplatesInTheGame();
        return std::move(m_problems);
    }

private:
    // A problem met twice (a start-up line logged by two loads) is listed once.
    void Add(std::string file, std::string path, std::string reason) {
        // Two problems are the same when file, path and reason all agree, since the whole printed
        // line is the key in m_seen. An empty path stands for the root of the file and becomes
        // "/".
        AssetProblem problem{std::move(file), path.empty() ? "/" : std::move(path), std::move(reason)};
        if (m_seen.insert(problem.ToString()).second) m_problems.push_back(std::move(problem));
    }

    const platform::AssetEntry* ByName(std::string_view name) const { return m_catalog.FindByName(name); }

    // The JSON of a catalogue asset that loaded, or null.
    const platform::Json* JsonOf(const platform::AssetEntry& entry) const {
        // The handles are filed under the key, or under the name for an entry without one.
        // LoadEveryAsset builds the same expression; the two must change together or nothing is
        // found.
        auto found = m_handles.find(entry.key.empty() ? entry.name : entry.key);
        if (found == m_handles.end() || found->second.Get() == nullptr) return nullptr;
        return found->second.Get()->JsonValue();
    }

    // --- the catalogue and its files --------------------------------------------------------

    bool ReadCatalogue() {
        // The file is read twice. The first pass looks at the raw JSON, so that a problem can
        // point at its entry, such as /assets/12/path. The second lets the catalogue's own parser
        // judge the text and build m_catalog.
        std::string error;
        const fs::path file = m_assets / platform::CatalogFileName;
        auto json = ReadJson(file, &error);
        if (!json || !json->is_object() || !At(*json, "assets").is_array()) {
            Add(platform::CatalogFileName, "/",
                json ? "a catalogue is an object with an \"assets\" array" : error);
            return false;
        }
        const platform::Json& entries = At(*json, "assets");
        for (size_t i = 0; i < entries.size(); ++i) {
            const platform::Json& entry = entries[i];
            const std::string at = platform::Format("/assets/{0}", i);
            if (!entry.is_object() || !At(entry, "path").is_string())
                continue;  // the catalogue's own check says why
            const std::string path = At(entry, "path").get<std::string>();
            if (!platform::AssetCatalog::IsSafeRelativePath(path)) continue;
            std::error_code code;
            // Both paths are resolved through links and "..", so a link inside the folder that
            // points elsewhere is seen for where it leads. The call also accepts a path whose last
            // parts do not exist, which the file test below then reports.
            const fs::path target = fs::weakly_canonical(m_assets / path, code);
            const fs::path root = fs::weakly_canonical(m_assets, code);
            // The target is inside when the whole root is matched, part by part. With root
            // /game/assets, /game/assets/ui/a.json uses the root up; /game/assets2/a.json stops at
            // "assets" against "assets2", which a comparison of plain text would have taken for a
            // match.
            const auto [rootEnd, targetAt] =
                std::mismatch(root.begin(), root.end(), target.begin(), target.end());
            if (rootEnd != root.end())
                Add(platform::CatalogFileName, at + "/path",
                    platform::Format("'{0}' leads outside the assets folder", path));
            else if (!fs::is_regular_file(m_assets / path, code))
                Add(platform::CatalogFileName, at + "/path",
                    platform::Format("there is no file '{0}'", path));
        }
        // The parser tells its complaints to the log, so they are caught here and turned into
        // problems of the catalogue, whether or not it returns a catalogue in the end.
        ErrorLines lines;
        auto catalog = platform::AssetCatalog::Parse(ReadText(file), platform::CatalogFileName);
        for (std::string& line : lines.Take()) Add(platform::CatalogFileName, "/", std::move(line));
        if (!catalog) return false;
        m_catalog = std::move(*catalog);
        return true;
    }

    // Loads every entry as its type: a file that is not what its type says fails here.
    void LoadEveryAsset() {
        // The loader hands its work to the next frame of m_world, so loads move on only while that
        // world is stepped, as the loop below does.
        m_loader =
            std::make_unique<platform::AssetLoader>(m_catalog, m_assets, [this](std::function<void()> work) {
                m_world.GetScheduler().NextFrame(std::move(work)).Detach();
            });
        // Comes before the first Load, because each entry is loaded according to its type.
        RegisterGameAssetTypes(*m_loader);
        ErrorLines lines;
        for (const platform::AssetEntry& entry : m_catalog.Entries())
            m_handles.emplace(entry.key.empty() ? entry.name : entry.key, m_loader->Load(entry));
        // The test comes before the step, so the loop ends as soon as every handle is done, failed
        // ones included. The failures are sorted out afterwards by status.
        for (int frame = 0; frame < MaximumLoadFrames; ++frame) {
            if (std::all_of(m_handles.begin(), m_handles.end(),
                            [](const auto& h) { return h.second.IsDone(); }))
                break;
            m_world.Step(FrameSeconds);
        }
        lines.Take();  // each failure is reported below with its file
        m_loaded = std::make_shared<platform::LoadedAssets>();
        // Only loaded assets enter m_loaded. An entry without a file was already reported by
        // ReadCatalogue, so the file test keeps it from being listed again as one that does not
        // load.
        for (const platform::AssetEntry& entry : m_catalog.Entries()) {
            const platform::AssetHandle& handle = m_handles.at(entry.key.empty() ? entry.name : entry.key);
            if (handle.Status() == platform::AssetStatus::Loaded)
                m_loaded->Add(handle);
            else if (fs::is_regular_file(m_assets / entry.path))
                Add(entry.path, "/",
                    platform::Format("does not load as a '{0}': {1}", entry.type, handle.Error()));
        }
    }

    // --- the level list ---------------------------------------------------------------------

    void CheckLevelList() {
        // Levels reach their templates in two steps. The level list gives each level its
        // "sublevel_ids"; the addressable list pairs "LevelInfos" and "Levels" by index, so the
        // name at index 3 belongs to the asset key at index 3. The first loop builds that table
        // and checks the keys, the second checks the ids against it.
        const platform::AssetEntry* list = ByName("Configs/LevelsConfig");
        const platform::AssetEntry* addressable = ByName("Configs/LevelsConfigAddressable");
        if (list == nullptr || addressable == nullptr) {
            Add(platform::CatalogFileName, "/assets",
                "the level list (Configs/LevelsConfig) and its sub-level ids "
                "(Configs/LevelsConfigAddressable) must both be listed");
            return;
        }
        const platform::Json* levels = JsonOf(*list);
        const platform::Json* infos = JsonOf(*addressable);
        if (levels == nullptr || infos == nullptr) return;           // reported with its file
        std::map<std::string, std::string, std::less<>> templateOf;  // sub-level id -> asset key
        const platform::Json& keys = At(*infos, "Levels");
        const platform::Json& names = At(*infos, "LevelInfos");
        if (!keys.is_array() || !names.is_array() || keys.size() != names.size()) {
            Add(addressable->path, "/", "\"Levels\" and \"LevelInfos\" are two arrays of one length");
            return;
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string name = TextAt(names[i], "Name");
            const std::string key = keys[i].is_string() ? keys[i].get<std::string>() : std::string();
            // The name is entered even when its key turns out wrong below, so the bad key is
            // reported once here and not again for every level that uses the sub-level. For a name
            // given twice the first key stays.
            templateOf.emplace(name, key);
            const platform::AssetEntry* entry = m_catalog.FindByKey(key);
            if (entry == nullptr)
                Add(addressable->path, platform::Format("/Levels/{0}", i),
                    platform::Format("'{0}' (sub-level '{1}') is not in the catalogue", key, name));
            else if (entry->type != TemplateAssetType)
                Add(addressable->path, platform::Format("/Levels/{0}", i),
                    platform::Format("sub-level '{0}' names '{1}', a '{2}', not a template", name,
                                     entry->path, entry->type));
        }
        const platform::Json& entries = At(*levels, "Levels");
        if (!entries.is_array() || entries.empty()) {
            Add(list->path, "/Levels", "the level list is empty");
            return;
        }
        bool repeatable = false;
        for (size_t i = 0; i < entries.size(); ++i) {
            const platform::Json& entry = entries[i];
            // A level counts as repeatable unless it says false outright: a member left out, or
            // one that is not a boolean, counts as true. The problem after the loop therefore
            // needs an explicit false in every level. This is worked out before the sub-levels are
            // checked, so a level without any still counts.
            repeatable = repeatable || !At(entry, "repeat_level").is_boolean() ||
                         At(entry, "repeat_level").get<bool>();
            const platform::Json& ids = At(entry, "sublevel_ids");
            if (!ids.is_array() || ids.empty()) {
                Add(list->path, platform::Format("/Levels/{0}/sublevel_ids", i),
                    platform::Format("level '{0}' has no sub-level", TextAt(entry, "level_id")));
                continue;
            }
            // An id that is not a text becomes empty and is looked up like the others.
            for (size_t s = 0; s < ids.size(); ++s) {
                const std::string id = ids[s].is_string() ? ids[s].get<std::string>() : std::string();
                if (!templateOf.contains(id))
                    Add(list->path, platform::Format("/Levels/{0}/sublevel_ids/{1}", i, s),
                        platform::Format("sub-level '{0}' is not in {1}", id, addressable->path));
            }
        }
        if (!repeatable)
            Add(list->path, "/Levels",
                "no level is repeatable: there is nothing to play past the end of the list");
    }

    // --- what a level needs while it plays -------------------------------------------------

    // The game scene loads the "Runner" assets (and the "Preload" ones) before any level is
    // shown: every asset that a level template or a picture of the picture list names must be
    // among them, or the level meets it unloaded.
    void CheckLoadedWithTheLevels() {
        // Shared by all the walks, so a template named by many levels is examined once, and
        // templates that name each other do not recurse for ever.
        std::set<std::string> visited;
        for (const platform::AssetEntry& entry : m_catalog.Entries())
            if (entry.HasLabel("Levels") && entry.type == TemplateAssetType) CheckNamedAssets(entry, visited);
        // The picture list is a second starting point. Like the level templates it is not asked
        // for a label itself; only what it names is.
        const platform::AssetEntry* config = ByName(ColoringConfig::kAssetName);
        if (config != nullptr && JsonOf(*config) != nullptr) CheckNamedAssets(*config, visited);
    }

    void CheckNamedAssets(const platform::AssetEntry& entry, std::set<std::string>& visited) {
        if (!visited.insert(entry.key).second) return;
        const platform::Json* json = JsonOf(entry);
        if (json == nullptr) return;
        // The walk looks at every text of the JSON, whatever its member is called, so a new
        // reference field in a component is covered without a change here.
        ForEachKey(*json, "", [&](const std::string& path, const std::string& key) {
            const platform::AssetEntry* named = m_catalog.FindByKey(key);
            // A text can have the form of a key and be something else, so one the catalogue does
            // not know is passed over here.
            if (named == nullptr) return;
            // Either label is enough. Only a template that has one is followed to the assets it
            // names in turn; other asset types end the walk, and so does an asset reported here.
            if (!named->HasLabel(GameSceneLoader::RunnerAssetsLabel) &&
                !named->HasLabel(platform::PreloadLabel))
                Add(entry.path, path,
                    platform::Format("'{0}' is not loaded with the levels: give it the label \"{1}\"",
                                     named->Describe(), GameSceneLoader::RunnerAssetsLabel));
            else if (named->type == TemplateAssetType)
                CheckNamedAssets(*named, visited);
        });
    }

    // Every text of the JSON that is an asset key, with its JSON path.
    static void ForEachKey(const platform::Json& json, const std::string& path,
                           const std::function<void(const std::string&, const std::string&)>& visit) {
        // The path grows on the way down: for {"objects": [{"icon": "..."}]} the text is visited
        // with "/objects/0/icon". Only values are visited, not member names, and a JSON that is
        // one bare text gets "/".
        if (json.is_string()) {
            const std::string& text = json.get_ref<const std::string&>();
            if (platform::AssetRef::IsValidKey(text)) visit(path.empty() ? "/" : path, text);
        } else if (json.is_array()) {
            for (size_t i = 0; i < json.size(); ++i)
                ForEachKey(json[i], platform::Format("{0}/{1}", path, i), visit);
        } else if (json.is_object()) {
            for (const auto& [name, value] : json.items()) ForEachKey(value, path + "/" + name, visit);
        }
    }

    // --- pictures ---------------------------------------------------------------------------

    void CheckPictures() {
        const platform::AssetEntry* config = ByName(ColoringConfig::kAssetName);
        const platform::Json* json = config != nullptr ? JsonOf(*config) : nullptr;
        if (json == nullptr || !At(*json, "m_items").is_array()) return;
        const platform::Json& items = At(*json, "m_items");
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string key = TextAt(items[i], "Prefab");
            const platform::AssetEntry* picture = m_catalog.FindByKey(key);
            if (picture == nullptr) {
                Add(config->path, platform::Format("/m_items/{0}/Prefab", i),
                    platform::Format("'{0}' is not in the catalogue", key));
                continue;
            }
            if (JsonOf(*picture) == nullptr) continue;  // reported with its file
            CheckPicture(*picture);
        }
    }

    void CheckPicture(const platform::AssetEntry& picture) {
        // Each picture gets a world of its own, so nothing of one picture is left when the next is
        // loaded. It is declared before the stage, which is therefore destroyed first.
        platform::World world;
        ErrorLines lines;
        std::string error;
        auto stage = PictureStage::Load(world, m_assets, picture.path, error);
        // Lines logged during the load are dropped: a picture that fails is reported with `error`,
        // and one that loads is judged by what its parts say.
        lines.Take();
        if (!stage) {
            Add(picture.path, "/", error);
            return;
        }
        // The stage knows its parts only as live objects. The JSON is consulted to turn a part's
        // name back into a place in the file.
        const platform::Json* source = JsonOf(picture);
        for (ColoringPart* part : stage->Parts()) {
            const std::string problem = part->Problem();
            if (problem.empty()) continue;
            const std::string& name = part->GetGameObject()->GetName();
            Add(picture.path, ObjectPath(source, name), platform::Format("part '{0}': {1}", name, problem));
        }
    }

    // Gives the first object of that name, so parts that share a name all point to the same place.
    // When none matches, the path names the whole "/objects" array instead of failing.
    static std::string ObjectPath(const platform::Json* templateJson, std::string_view objectName) {
        if (templateJson != nullptr && At(*templateJson, "objects").is_array()) {
            const platform::Json& objects = At(*templateJson, "objects");
            for (size_t i = 0; i < objects.size(); ++i)
                if (TextAt(objects[i], "name") == objectName) return platform::Format("/objects/{0}", i);
        }
        return "/objects";
    }

    // --- texts ------------------------------------------------------------------------------

    struct KeyUse {
        std::string where;  // "meta_room/hud/hud_panel.json /objects/3/components/1/m_key"
    };

    void CheckTexts() {
        // Each key with one place that uses it, enough for a message. emplace keeps the first use
        // met, so a template goes before the popup buttons, and those before the code.
        std::map<std::string, KeyUse> used;
        for (const platform::AssetEntry& entry : m_catalog.Entries()) {
            if (entry.type != TemplateAssetType) continue;
            const platform::Json* json = JsonOf(entry);
            if (json == nullptr || !At(*json, "objects").is_array()) continue;
            const platform::Json& objects = At(*json, "objects");
            for (size_t o = 0; o < objects.size(); ++o) {
                const platform::Json& components = At(objects[o], "components");
                if (!components.is_array()) continue;
                for (size_t c = 0; c < components.size(); ++c) {
                    if (TextAt(components[c], "type") != "LocalizedText") continue;
                    // A component without a key is collected under the empty text, which the check
                    // of the languages skips.
                    const std::string key = TextAt(components[c], "m_key");
                    used.emplace(key, KeyUse{platform::Format("{0} /objects/{1}/components/{2}/m_key",
                                                              entry.path, o, c)});
                }
            }
        }
        // The argument serves only to pick the enum. These keys come from ButtonTextKey and stand
        // in no template, so they are added from the list of button types.
        for (const auto& [name, type] : EnumEntries(UiMessageBoardButtonType{}))
            if (type != UiMessageBoardButtonType::None)
                used.emplace(ButtonTextKey(type), KeyUse{"the popup buttons"});
        for (auto& [key, use] : KeysInCode()) used.emplace(key, std::move(use));

        const std::vector<const platform::AssetEntry*> languages = m_catalog.WithLabel("Texts");
        if (languages.empty()) {
            Add(platform::CatalogFileName, "/assets", "no language is listed (label \"Texts\")");
            return;
        }
        for (const platform::AssetEntry* language : languages) {
            const platform::Json* table = JsonOf(*language);
            if (table == nullptr) continue;  // reported with its file
            if (!table->is_object()) {
                Add(language->path, "/", "a language is an object of key and text");
                continue;
            }
            // Every used key is checked in every language, so a key absent from three languages
            // gives three problems, each in its own file. Keys that a language has and nothing
            // uses are not reported.
            for (const auto& [key, use] : used) {
                if (key.empty()) continue;
                const auto found = table->find(key);
                if (found == table->end())
                    Add(language->path, "/" + key, platform::Format("missing; used by {0}", use.where));
                else if (!found->is_string())
                    Add(language->path, "/" + key, "a text is a JSON string");
            }
        }
    }

    // Keys the game's code looks up: string literals given to Translate, TranslateOr or
    // HasKey, or constants initialised with one and given to them. A key the code puts
    // together ("shop_title_" + name) cannot be read here and is left out.
    std::map<std::string, KeyUse> KeysInCode() const {
        // The groups come in pairs of literal and constant, as NamesInCode expects. Groups 1 and 2
        // belong to Translate and HasKey, whose key is the sole argument; 3 and 4 to TranslateOr,
        // whose key is the second. TranslateOr(texts, kTitle, "Shop") fills group 4 with kTitle.
        // The first argument of TranslateOr may hold no comma of its own.
        static const std::regex call(
            R"re((?:Translate|HasKey)\s*\(\s*(?:"([^"]+)"|([A-Za-z_]\w*))\s*\)|TranslateOr\s*\([^,]*,\s*(?:"([^"]+)"|([A-Za-z_]\w*))\s*,)re");
        return NamesInCode(call);
    }

    // The names of the code's calls that `call` matches: each pair of its groups is a string
    // literal and a constant of the same file initialised with one.
    std::map<std::string, KeyUse> NamesInCode(const std::regex& call) const {
        std::map<std::string, KeyUse> names;
        std::error_code code;
        // Without a sources folder the result is empty, and the texts and sounds are checked for
        // the templates alone.
        if (m_sources.empty() || !fs::is_directory(m_sources, code)) return names;
        // Given an error code, the iterator does not throw for a folder it cannot open; the walk
        // is then empty.
        for (const auto& file : fs::recursive_directory_iterator(m_sources, code)) {
            const fs::path& path = file.path();
            if (!file.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
            const std::string text = ReadText(path);
            const std::string where = fs::relative(path, m_sources.parent_path(), code).generic_string();
            for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator();
                 ++it) {
                const std::smatch& match = *it;
                // Steps over the pairs. The pattern for texts has four groups, so its match has
                // size 5 and groups 1 and 3 start a pair; the one for sounds has two, size 3, and
                // only group 1 does. Another pattern must keep the groups in pairs.
                for (size_t group = 1; group + 1 < match.size(); group += 2) {
                    std::string name = match[group].matched ? match[group].str() : std::string();
                    // An identifier counts only if the same file initialises it with a literal. A
                    // parameter or a constant from another file yields an empty text and is left
                    // out without a report.
                    if (name.empty() && match[group + 1].matched)
                        name = ConstantText(text, match[group + 1].str());
                    if (!name.empty()) names.emplace(name, KeyUse{where});
                }
            }
        }
        return names;
    }

    // --- sounds -----------------------------------------------------------------------------

    // Every sound name a template (m_soundName) or the code (PlaySound, PlayMusic) plays is a
    // clip of the audio database, and every clip of the database is an audio asset.
    void CheckSounds() {
        // Collects the clip names of the database while checking that each clip's asset exists and
        // is audio, then gathers the names played by templates and code, and last reports those
        // the database does not know.
        const platform::AssetEntry* database = ByName("Audio/AudioDatabase");
        const platform::Json* json = database != nullptr ? JsonOf(*database) : nullptr;
        if (json == nullptr) return;  // a game without sounds, or reported with its file
        std::set<std::string> clips;
        const platform::Json& entries = At(*json, "audioClips");
        // The array test guards the indexing: an object has a size too but cannot be read by
        // number. A value that was not found has size 0, so the loop does not start.
        for (size_t i = 0; i < entries.size() && entries.is_array(); ++i) {
            // The name is noted before its asset is checked, so a clip with a wrong asset is
            // reported for that alone and not also as unknown at the places that play it.
            clips.insert(TextAt(entries[i], "audioClipName"));
            const std::string key = TextAt(entries[i], "audioClip");
            const platform::AssetEntry* clip = m_catalog.FindByKey(key);
            if (clip == nullptr || clip->type != "audio")
                Add(database->path, platform::Format("/audioClips/{0}/audioClip", i),
                    clip == nullptr ? platform::Format("'{0}' is not in the catalogue", key)
                                    : platform::Format("'{0}' is a '{1}', not an audio clip",
                                                       clip->Describe(), clip->type));
        }
        std::map<std::string, KeyUse> played;
        for (const platform::AssetEntry& entry : m_catalog.Entries()) {
            if (entry.type != TemplateAssetType) continue;
            const platform::Json* source = JsonOf(entry);
            if (source == nullptr) continue;
            const platform::Json& objects = At(*source, "objects");
            for (size_t o = 0; o < objects.size() && objects.is_array(); ++o) {
                const platform::Json& components = At(objects[o], "components");
                for (size_t c = 0; c < components.size() && components.is_array(); ++c) {
                    // Any component with this member counts, whatever its type, whereas the text
                    // check goes by the type "LocalizedText". An empty name means no sound and is
                    // skipped.
                    const std::string name = TextAt(components[c], "m_soundName");
                    if (!name.empty())
                        played.emplace(name,
                                       KeyUse{platform::Format("{0} /objects/{1}/components/{2}/m_soundName",
                                                               entry.path, o, c)});
                }
            }
        }
        // The name is the first argument and may be followed by others, so the match ends at a
        // comma or a closing bracket. A call with an empty literal matches, but NamesInCode drops
        // empty names.
        static const std::regex call(
            R"re((?:PlaySound|PlayMusic)\s*\(\s*(?:"([^"]*)"|([A-Za-z_]\w*))\s*[,)])re");
        for (auto& [name, use] : NamesInCode(call)) played.emplace(name, std::move(use));
        for (const auto& [name, use] : played)
            if (!clips.contains(name))
                Add(database->path, "/audioClips",
                    platform::Format("no clip named '{0}'; played by {1}", name, use.where));
    }

    // The text a constant of the file is initialised with ("kNotReadyKey = \"...\""), or empty.
    static std::string ConstantText(const std::string& text, const std::string& name) {
        // Finds kName = "x", kName[] = "x" and kName{"x"}, the first in the file winning. The word
        // boundary keeps Key from matching inside kKey. The name goes into the pattern as it is,
        // which works because both call patterns admit only letters, digits and underscores.
        const std::regex definition("\\b" + name + R"re(\s*(?:\[\])?\s*(?:=|\{)\s*"([^"]*)")re");
        std::smatch match;
        return std::regex_search(text, match, definition) ? match[1].str() : std::string();
    }

    // --- configurations ---------------------------------------------------------------------

    template <typename T>
    void CheckConfiguration(const char* name) {
        const platform::AssetEntry* entry = ByName(name);
        if (entry == nullptr) return;  // a configuration that is not shipped keeps its defaults
        const platform::Json* json = JsonOf(*entry);
        if (json == nullptr) return;  // reported with its file
        if (!json->is_object()) {
            Add(entry->path, "/", "a configuration is a JSON object of fields");
            return;
        }
        // T must be default constructible and describe its fields to FieldSet. `read` starts from
        // the defaults and the JSON is read over it, while `defaults` stays untouched for the
        // comparison below.
        const platform::FieldSet& fields = platform::FieldSet::Of<T>();
        T read;
        const T defaults;
        platform::FieldReader reader;
        if (!reader.ReadFields(fields, &read, *json, ""))
            for (const auto& error : reader.Errors()) Add(entry->path, error.path, error.reason);
        // A field the JSON leaves out must still hold its default. The two values are compared as
        // text, which works for a field of any type: with a default of 3, a left-out field read as
        // 0 is reported and one read as 3 is not.
        for (const platform::FieldInfo& field : fields.Fields()) {
            if (json->contains(field.Name())) continue;
            if (field.ToText(&read) != field.ToText(&defaults))
                Add(entry->path, "/" + field.Name(),
                    platform::Format("left out, but read as {0} instead of its default {1}",
                                     field.ToText(&read), field.ToText(&defaults)));
        }
    }

    // The level lists appear here too: CheckLevelList looks at how they refer to each other, this
    // at whether each field can be read into its class.
    void CheckConfigurations() {
        CheckConfiguration<CommonGameConfig>(CommonGameConfig::kAssetName);
        CheckConfiguration<UpgradeParamsConfig>(UpgradeParamsConfig::kAssetName);
        CheckConfiguration<ColorsConfig>(ColorsConfig::kAssetName);
        CheckConfiguration<EpicPencilsConfig>(EpicPencilsConfig::kAssetName);
        CheckConfiguration<ColoringConfig>(ColoringConfig::kAssetName);
        CheckConfiguration<PublisherAdConfig>(PublisherAdConfig::kAssetName);
        CheckConfiguration<GameCoreConfig>("Configs/GameCoreConfig");
        CheckConfiguration<LevelsConfig>("Configs/LevelsConfig");
        CheckConfiguration<LevelsConfigAddressable>("Configs/LevelsConfigAddressable");
    }

    // --- templates, made inside the booted game ---------------------------------------------

    void CheckTemplatesInTheGame() {
        // Boots the real game, because a template can only be built with the component types and
        // services that start-up registers. Each template is then made once, its complaints are
        // gathered, and it is destroyed before the next.
        ErrorLines lines;
        BootSettings settings;
        // The game gets preferences held in memory, so the check neither depends on a player's
        // save nor changes it.
        settings.preferences = std::make_shared<platform::MemoryPreferences>();
        settings.useLoadingScreens = false;
        GameBoot boot(m_catalog, m_assets, std::move(settings));
        boot.Start();
        for (int frame = 0; frame < MaximumLoadFrames && !boot.IsStartUpComplete(); ++frame)
            boot.GetWorld().Step(FrameSeconds);
        // Taken before any template is made, so that the errors of the start-up stand under their
        // own heading and are not blamed on the first template.
        for (std::string& line : lines.Take()) Add("(start-up)", "/", std::move(line));
        if (boot.HasFailed() || boot.ProjectContainer() == nullptr) {
            Add("(start-up)", "/",
                "the game does not start, so its templates were not made: " + boot.Failure());
            return;
        }
        // The game scene's container is preferred as the nearer one to play; the project's serves
        // when there is no scene container.
        platform::Container& parent =
            boot.Scene().container != nullptr ? *boot.Scene().container : *boot.ProjectContainer();
        // Every asset of the catalogue at hand, as if each template's own label had loaded.
        std::unique_ptr<platform::Container> own = parent.CreateSubContainer();
        platform::Container& container = *own;
        // Bound in the sub-container, so the game's own containers keep their bindings. The render
        // resources below are built on the same set of assets, so that what the templates look up
        // and what they draw with agree.
        container.Bind<platform::LoadedAssets>().FromInstance(m_loaded);
        container.Bind<platform::RenderResources>().FromInstance(
            std::make_shared<platform::RenderResources>(m_loaded));
        auto registry = parent.TryResolve<platform::ComponentRegistry>();
        if (!registry) return;
        platform::TemplateInstantiator instantiator(*registry);
        // The engine demonstration's templates are made by the demonstration, with its types.
        platform::ComponentRegistry demoRegistry;
        // Demo templates use component types from a registry of their own; the label "Demo" picks
        // the instantiator further down.
        RegisterDemoComponents(demoRegistry);
        platform::TemplateInstantiator demoInstantiator(demoRegistry);
        platform::World& world = boot.GetWorld();
        for (const platform::AssetEntry& entry : m_catalog.Entries()) {
            if (entry.type != TemplateAssetType) continue;
            auto source = m_loaded->Object<const platform::Template>(platform::AssetRef{entry.key},
                                                                     TemplateAssetType, "validate-assets");
            // Drops what the lookup, or a frame before it, logged, so that `logged` below holds
            // only what making this template said.
            lines.Take();
            if (!source) continue;  // reported with its file
            // Made under an inactive holder: the objects are built, injected and resolved
            // but do not wake, so that nothing of the game starts playing.
            platform::GameObject* holder = world.CreateGameObject("validate-assets");
            holder->SetActive(false);
            std::vector<platform::TemplateError> errors;
            // Making a template ends in one of three ways: it returns, perhaps with entries in
            // `errors`; it throws a container error, which becomes a note; or it throws something
            // else, which becomes a problem. Handlers are tried in order, so the container's must
            // stand before the general one. The code after them runs in all three cases and
            // removes the holder.
            try {
                platform::InstantiateOptions options;
                options.parent = &holder->GetTransform();
                (entry.HasLabel("Demo") ? demoInstantiator : instantiator)
                    .Instantiate(*source, world, container, options, &errors);
            } catch (const platform::ContainerError& exception) {
                // A panel or room of a module asks for services that only its module's own
                // container binds: it is made where it is shown, not here.
                m_notes.push_back(
                    {entry.path, "/",
                     std::string("not made here: it needs a service of the place that shows it: ") +
                         exception.what()});
            } catch (const std::exception& exception) {
                Add(entry.path, "/", std::string("cannot be made: ") + exception.what());
            }
            // Taken before the destruction and the step, whose own lines belong to the running
            // game and are thrown away.
            std::vector<std::string> logged = lines.Take();
            world.Destroy(holder);
            world.Step(FrameSeconds);
            lines.Take();  // the game's own frame, not this template's
            for (const platform::TemplateError& error : errors) Add(entry.path, error.path, error.reason);
            // Logged lines count only when `errors` is empty; otherwise the same trouble could be
            // listed twice, once with its path and once as a bare line. They count after a note as
            // well.
            if (errors.empty())
                for (std::string& line : logged) Add(entry.path, "/", std::move(line));
        }
    }

    fs::path m_assets;
    fs::path m_sources;
    std::vector<AssetProblem> m_problems;
    // The printed form of each problem in m_problems, by which Add recognises a repeat.
    std::set<std::string> m_seen;
    // Kept apart from the problems because a note does not change the exit status.
    std::vector<AssetProblem> m_notes;
    platform::AssetCatalog m_catalog;
    // Declared before the loader, whose callback uses this world's scheduler, so that it is
    // destroyed after the loader.
    platform::World m_world;
    std::unique_ptr<platform::AssetLoader> m_loader;
    std::map<std::string, platform::AssetHandle, std::less<>> m_handles;
    std::shared_ptr<platform::LoadedAssets> m_loaded = std::make_shared<platform::LoadedAssets>();
};

}  // namespace

// Besides being printed, this line is what Add compares, so leaving a part out would merge
// problems that differ only in it.
std::string AssetProblem::ToString() const {
    return platform::Format("{0}: {1}: {2}", file, path, reason);
}

std::vector<AssetProblem> ValidateAssets(const fs::path& assets, const fs::path& sources,
                                         std::vector<AssetProblem>* notes) {
    // The notes are read after Run, which fills them and moves out only the problems. A caller
    // that does not want them passes null.
    Validation validation(assets, sources);
    std::vector<AssetProblem> problems = validation.Run();
    if (notes != nullptr) *notes = validation.Notes();
    return problems;
}

// The exit status is 0 for no problems, 1 for problems found or no assets folder to check, and 2
// for a wrong command line. The findings go to `out`; the reasons for not checking at all go to
// `err`.
int RunValidateAssetsCommand(std::span<const std::string_view> args, const AppEnvironment& environment,
                             std::ostream& out, std::ostream& err) {
    std::string assets;
    std::optional<std::string> sources;
    for (size_t i = 0; i < args.size(); ++i) {
        // An option in last place has no value after it, fails this test and ends as "unexpected".
        // When an option is given twice the later value wins.
        if (args[i] == "--assets" && i + 1 < args.size()) {
            assets = std::string(args[++i]);
        } else if (args[i] == "--sources" && i + 1 < args.size()) {
            sources = std::string(args[++i]);
        } else if (args[i] == "--help" || args[i] == "-h") {
            out << ValidateAssetsUsage;
            return 0;
        } else {
            err << "skrivo validate-assets: unexpected '" << args[i] << "'\n" << ValidateAssetsUsage;
            return 2;
        }
    }
    fs::path folder = assets;
    // An empty --assets value is treated like none at all and starts the same search as the game's
    // own.
    if (folder.empty()) {
        const platform::AssetsFolderSearch search = environment.AssetsSearch();
        std::string error;
        auto found = platform::FindAssetsFolder(search, error);
        if (!found) {
            err << "skrivo validate-assets: " << error << "\n";
            return 1;
        }
        folder = *found;
    }
    if (!fs::is_directory(folder)) {
        err << "skrivo validate-assets: '" << folder.string() << "' is not a folder\n";
        return 1;
    }
    // By default the code is looked for beside the assets: /game/assets leads to /game/src. When
    // that folder does not exist, the names used in code are simply not checked. An empty
    // --sources value turns that part off.
    const fs::path code = sources ? fs::path(*sources) : folder.parent_path() / "src";
    std::vector<AssetProblem> notes;
    const std::vector<AssetProblem> problems = ValidateAssets(folder, code, &notes);
    // Notes are marked as such and left out of the count, so a run with notes alone still ends
    // with status 0.
    for (const AssetProblem& note : notes) out << "note: " << note.ToString() << "\n";
    for (const AssetProblem& problem : problems) out << problem.ToString() << "\n";
    out << "validate-assets: " << folder.string() << ": " << problems.size() << " problem(s)\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace skrivo

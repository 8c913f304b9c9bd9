#pragma once
// The names the game plays, each mapped to a clip asset and a volume. Read from the
// configuration asset "Audio/AudioDatabase":
//
//   {"audioClips": [{"audioClipName": "music", "audioClip": "<asset key>", "volume": 0.7}, ...]}

#include <memory>
#include <string_view>
#include <vector>

#include "framework/asset_provider/assets_provider.h"
#include "framework/audio/audio_config.h"
#include "platform/core/json.h"

namespace skrivo {

class IAudioDatabase {
public:
    virtual ~IAudioDatabase() = default;
    // The first entry with exactly this name, or nullptr.
    virtual std::shared_ptr<AudioConfig> GetSoundByName(std::string_view name) const = 0;
};

class AudioDatabase final : public IAudioDatabase {
public:
    static constexpr const char* kAssetName = "Audio/AudioDatabase";

    AudioDatabase() = default;
    explicit AudioDatabase(std::vector<std::shared_ptr<AudioConfig>> clips) : audioClips(std::move(clips)) {}

    // Entries that are not an object with a name and a valid clip key are logged as
    // "<source>: <JSON path>: <reason>" and left out; the others are kept.
    static std::shared_ptr<AudioDatabase> FromJson(const platform::Json& json, std::string_view source);

    // Starts reading the asset kAssetName; the entries arrive when it has loaded (during the
    // loading screen). A missing or malformed asset is logged and leaves the database empty:
    // every sound is then silent.
    void LoadFrom(AssetsProvider& provider);

    std::shared_ptr<AudioConfig> GetSoundByName(std::string_view name) const override;

    std::vector<std::shared_ptr<AudioConfig>> audioClips;

private:
    platform::AssetHandle m_asset;
};

}  // namespace skrivo

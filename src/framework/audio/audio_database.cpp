/*
 * Builds the list that maps sound names to clip references and volumes, and searches it in order.
 * LoadFrom requests the configuration asset, and its completion callback passes the parsed JSON
 * through FromJson and takes over the entries, so a lookup made earlier finds none of them. Clips
 * are not loaded here; each entry holds only a reference.
 */
#include "framework/audio/audio_database.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/templates/asset_ref.h"

namespace skrivo {

std::shared_ptr<AudioDatabase> AudioDatabase::FromJson(const platform::Json& json, std::string_view source) {
    auto database = std::make_shared<AudioDatabase>();
    const auto clips = json.is_object() ? json.find("audioClips") : json.end();
    if (!json.is_object() || clips == json.end() || !clips->is_array()) {
        platform::Log::Error("{0}: /audioClips: expected an array of sounds", source);
        return database;
    }
    for (size_t i = 0; i < clips->size(); ++i) {
        const platform::Json& entry = (*clips)[i];
        // Logs the entry's position counted from 0, so the third entry appears as /audioClips/2.
        auto bad = [&](std::string_view reason) {
            platform::Log::Error("{0}: /audioClips/{1}: {2}", source, i, reason);
        };
        if (!entry.is_object()) {
            bad("expected an object");
            continue;
        }
        const auto name = entry.find("audioClipName");
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
            bad("audioClipName: expected a non-empty text");
            continue;
        }
        const auto clip = entry.find("audioClip");
        if (clip == entry.end() || !clip->is_string() ||
            !platform::AssetRef::IsValidKey(clip->get<std::string>())) {
            bad("audioClip: expected an asset key of 32 hexadecimal digits");
            continue;
        }
        auto config = std::make_shared<AudioConfig>();
        config->audioClipName = name->get<std::string>();
        config->audioClip = AssetReferenceAudioClip(platform::AssetRef::Normalised(clip->get<std::string>()));
        if (const auto volume = entry.find("volume"); volume != entry.end()) {
            // A bad volume does not cost the entry: 1.5 is logged and the default 1.0 stays. NaN
            // would slip through both range comparisons, hence the isfinite test.
            if (!volume->is_number() || !std::isfinite(volume->get<double>()) ||
                volume->get<double>() < 0.0 || volume->get<double>() > 1.0) {
                bad("volume: expected a number from 0 to 1; 1 is used");
            } else {
                config->volume = volume->get<float>();
            }
        }
        database->audioClips.push_back(std::move(config));
    }
    return database;
}

void AudioDatabase::LoadFrom(AssetsProvider& provider) {
    // The handle is stored before the callback is attached, since a finished load may call back at
    // once and the callback releases this member.
    m_asset = provider.LoadByName(kAssetName);
    m_asset.OnCompleted([this](const platform::AssetHandle& done) {
        const platform::Asset* asset = done.Get();
        if (asset == nullptr || asset->JsonValue() == nullptr) {
            platform::Log::Error("{0}: the audio database could not be read; the game plays no sounds",
                                 kAssetName);
        } else {
            // Replaces the whole list, so JSON of the wrong shape leaves it empty.
            audioClips = FromJson(*asset->JsonValue(), asset->Entry().path)->audioClips;
        }
        // The entries hold their own copies of names, keys and volumes, so the configuration asset
        // can go.
        m_asset.Release();
    });
}

std::shared_ptr<AudioConfig> AudioDatabase::GetSoundByName(std::string_view name) const {
    for (const auto& config : audioClips) {
        // The list is public and may hold null pointers, which are skipped.
        if (config && config->audioClipName == name) {
            return config;
        }
    }
    return nullptr;
}

}  // namespace skrivo

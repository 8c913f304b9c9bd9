#pragma once
// One entry of the audio database: the name game code plays, the clip asset it stands for
// and the volume it is played at. The reference keeps the clip loaded once it was asked for.

#include <string>

#include "framework/asset_provider/asset_reference.h"

namespace skrivo {

struct AudioConfig {
    std::string audioClipName;
    AssetReferenceAudioClip audioClip;
    float volume = 1.0f;
};

}  // namespace skrivo

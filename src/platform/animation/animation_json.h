#pragma once
// Reading of the animation assets' JSON pieces, shared by the clip and controller readers.

#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/animation_clip.h"
#include "platform/core/json.h"

namespace platform::animation_json {

// Logs "Animation asset '<source>': <where>: <what>" as an error.
void Report(std::string_view source, std::string_view where, std::string_view what);

// A clip object; `where` is its JSON path for messages.
std::shared_ptr<const AnimationClip> ReadClip(const Json& object, std::string_view source,
                                              const std::string& where);

}  // namespace platform::animation_json

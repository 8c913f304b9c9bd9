/*
 * Refuses both calls, for a build that cannot draw offscreen; nothing is saved.
 */
#include "app/simulate/storyboard.h"

namespace skrivo {

bool Storyboard::Available(std::string& why) {
    why = "this build has no offscreen renderer";
    return false;
}

bool Storyboard::Take(platform::World&, std::string_view) {
    return false;
}

}  // namespace skrivo

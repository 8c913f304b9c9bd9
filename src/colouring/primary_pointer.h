#pragma once
// The one finger the colouring reads: the first touch, or the left mouse button when no
// touch is down (the desktop window and scripted tests drive either).
#include "platform/core/math.h"

namespace platform {
class Input;
}  // namespace platform

namespace skrivo {

struct PrimaryPointer {
    bool down = false;  // went down this frame
    bool held = false;  // is down now (including the frame it went down)
    bool up = false;    // went up this frame
    platform::Vec2 position;

    static PrimaryPointer Read(const platform::Input& input);
};

}  // namespace skrivo

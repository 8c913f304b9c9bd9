#pragma once
// Where the tutorial hint stands when shown and hides when hidden, as anchor and pivot pairs
// normalised to the parent rectangle, and the insets of its content. Moving the pivot from
// the hidden to the shown value while the anchor stays put slides the hint in from a screen
// edge: FromBottomToTop hangs below the bottom edge when hidden and stands on it when shown.

#include "platform/core/math.h"

namespace skrivo {

struct TutorialDisplayData {
    static constexpr platform::Vec2 kPanelSize{100.0f, 100.0f};

    TutorialDisplayData(platform::Vec2 shownStateAnchorPosition, platform::Vec2 shownStatePivot,
                        platform::Vec2 hiddenStateAnchorPosition, platform::Vec2 hiddenStatePivot,
                        float leftOffset = 0.0f, float rightOffset = 0.0f, float topOffset = 0.0f,
                        float bottomOffset = 0.0f)
        : ShownStateAnchorPosition(shownStateAnchorPosition),
          ShownStatePivot(shownStatePivot),
          HiddenStateAnchorPosition(hiddenStateAnchorPosition),
          HiddenStatePivot(hiddenStatePivot),
          LeftOffset(leftOffset),
          RightOffset(rightOffset),
          TopOffset(topOffset),
          BottomOffset(bottomOffset) {}
    // One anchor for both states.
    TutorialDisplayData(platform::Vec2 anchorPosition, platform::Vec2 shownStatePivot,
                        platform::Vec2 hiddenStatePivot, float leftOffset, float rightOffset, float topOffset,
                        float bottomOffset)
        : TutorialDisplayData(anchorPosition, shownStatePivot, anchorPosition, hiddenStatePivot, leftOffset,
                              rightOffset, topOffset, bottomOffset) {}

    static TutorialDisplayData Default() { return FromLeftToCenter(0.35f); }
    static TutorialDisplayData FromLeftToCenter(float leftAnchorPos) {
        return {{0.5f, leftAnchorPos}, {0.5f, 0.5f}, {0.0f, leftAnchorPos}, {1.0f, 0.5f}};
    }
    static TutorialDisplayData FromBottomToTop(float bottomAnchorPos, float verticalOffset) {
        return {{bottomAnchorPos, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, 0.0f, 0.0f, 0.0f, verticalOffset};
    }
    static TutorialDisplayData FromTopToBottom(float topAnchorPos, float verticalOffset) {
        return {{topAnchorPos, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, 0.0f, 0.0f, verticalOffset, 0.0f};
    }
    static TutorialDisplayData FromLeftToRight(float leftAnchorPos, float horizontalOffset) {
        return {{0.0f, leftAnchorPos}, {0.0f, 0.5f}, {1.0f, 0.5f}, horizontalOffset, 0.0f, 0.0f, 0.0f};
    }
    static TutorialDisplayData FromRightToLeft(float rightAnchorPos, float horizontalOffset) {
        return {{1.0f, rightAnchorPos}, {1.0f, 0.5f}, {0.0f, 0.5f}, 0.0f, horizontalOffset, 0.0f, 0.0f};
    }

    bool operator==(const TutorialDisplayData&) const = default;

    platform::Vec2 PanelSize = kPanelSize;
    platform::Vec2 ShownStateAnchorPosition;
    platform::Vec2 ShownStatePivot;
    platform::Vec2 HiddenStateAnchorPosition;
    platform::Vec2 HiddenStatePivot;
    float LeftOffset = 0.0f;
    float RightOffset = 0.0f;
    float TopOffset = 0.0f;
    float BottomOffset = 0.0f;
};

}  // namespace skrivo

#pragma once
// Base of the components that draw interface (canvases): each frame the renderer asks every
// active and enabled one, in ascending UiSortOrder() and then creation order, to add its
// quads. Layers are shared by all sources: a higher layer draws over a lower one.

#include "platform/render/ui_draw_list.h"
#include "platform/scene/component.h"

namespace platform {

class UiDrawSource : public Component {
public:
    // `targetSize` is the pixel size of the target being drawn (the screen, or an offscreen
    // image of another size).
    virtual void CollectUi(UiDrawList& list, Vec2 targetSize) = 0;
    virtual int UiSortOrder() const { return 0; }
};

}  // namespace platform

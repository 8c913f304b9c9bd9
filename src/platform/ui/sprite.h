#pragma once
// A picture for images: a texture, the part of it to show and, for sliced images, the
// borders that keep their size while the middle stretches.

#include <memory>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace platform {

struct Sprite {
    std::shared_ptr<Texture2D> texture;  // null: no picture (images draw their plain colour)
    Rect rect;                           // texture pixels; empty: the whole texture
    Vec4 border;                         // left, bottom, right, top, in texture pixels

    bool IsSet() const { return texture != nullptr; }
    // The texture pixels shown.
    Rect PixelRect() const;
    // The same part as texture coordinates (0..1).
    Rect Uv() const;
    Vec2 Size() const {
        Rect r = PixelRect();
        return {r.width, r.height};
    }
    static Sprite FromTexture(std::shared_ptr<Texture2D> texture) { return Sprite{std::move(texture), {}, {}}; }
};

}  // namespace platform

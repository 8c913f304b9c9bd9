#pragma once
// An element that shows a sprite, or a plain colour when it has none. Plain colours may
// have rounded corners (a radius in canvas units, drawn from one small disc texture so the
// whole element stays a single batch); sprites can be sliced (borders keep their size) or
// keep their aspect. A filled image shows only part of itself: from one side (horizontal,
// vertical) or as a clock hand sweeping round the centre (radial), by the fill amount.

#include <span>
#include <string_view>
#include <utility>
#include <optional>

#include "platform/templates/asset_ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
std::span<const std::pair<std::string_view, ImageType>> EnumEntries(ImageType);
enum class FillMethod { Horizontal, Vertical, Radial360 };
std::span<const std::pair<std::string_view, FillMethod>> EnumEntries(FillMethod);

class Image : public Graphic {
public:
    static void Describe(FieldList<Image>& fields);

    const Sprite& GetSprite() const { return m_sprite; }
    void SetSprite(Sprite sprite) { m_sprite = std::move(sprite); }
    // Shown instead of the sprite while set (a button's pressed or disabled look).
    void SetOverrideSprite(std::optional<Sprite> sprite) { m_overrideSprite = std::move(sprite); }
    const Sprite& ActiveSprite() const { return m_overrideSprite ? *m_overrideSprite : m_sprite; }

    ImageType GetType() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    float GetFillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = Clamp01(amount); }
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    // 2 top, 3 left.
    int GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    bool GetFillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }
    // Rounded corners of plain-colour images, in canvas units (sprites keep their corners).
    float GetCornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(float radius) { m_cornerRadius = radius > 0 ? radius : 0; }
    bool GetPreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }
    // Makes the rectangle the sprite's size in pixels.
    void SetNativeSize();

    void Populate(UiMeshSink& sink) override;
    Vec2 PreferredSize(float pixelsPerUnit) const override;
    // Looks the sprite key of a template up in the bound UiResources.
    void Inject(Container& container) override;

private:
    Sprite m_sprite;
    AssetRef m_spriteKey;
    std::optional<Sprite> m_overrideSprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.0f;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_cornerRadius = 0;
    bool m_preserveAspect = false;
};

// The white disc (alpha coverage) that rounded corners are cut from.
const std::shared_ptr<Texture2D>& RoundedCornerTexture();

}  // namespace platform

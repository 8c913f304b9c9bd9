#pragma once
// How many pencils the pencil gun holds, on a small badge that follows the gun on the screen
// (the gun is a 3D object; the badge sits where the camera sees it, a little above). The gun
// shows it when the pencils load; it goes by itself once the level has no gun in play.

#include "platform/core/math.h"
#include "ui/ui_panel.h"

namespace platform {
class Text;
class Transform;
}  // namespace platform

namespace skrivo {

class LevelLoader;
class PencilGun;

class PencilGunCountPanel : public UIPanel {
public:
    static constexpr const char* kPanelKey = "5f0c2b7e94d1436a8e2f6b1c0d9a7e43";

    static void Describe(platform::FieldList<PencilGunCountPanel>& fields);

    void Inject(platform::Container& container) override;
    void Tick() override;

    // The count shown, and where the badge stands on the screen (pixels, origin bottom-left).
    int ShownCount() const { return m_shownCount; }
    platform::Vec2 BadgeScreenPosition() const;

private:
    // The gun of the level on show, while it is in play; nullptr otherwise.
    PencilGun* GunInPlay() const;
    void Follow(const PencilGun& gun);

    platform::Transform* m_badge = nullptr;
    platform::Text* m_countText = nullptr;
    // Screen pixels between the gun's point on the screen and the badge's centre.
    platform::Vec2 m_screenOffset{0, 150};
    LevelLoader* m_levelLoader = nullptr;
    int m_shownCount = -1;
};

}  // namespace skrivo

#pragma once
// Runs the engine demonstration: puts a pencil from the pencil template in every lane, and
// lets the player's button switch between looks of the scene (which parts of the picture
// are coloured and which colours the pencils draw in), naming the look on the button.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/events.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/templates/asset_ref.h"

namespace platform {
template <typename T>
class FieldList;
class Button;
class ComponentRegistry;
class LoadedAssets;
class Container;
class Text;
class Transform;
}  // namespace platform

namespace skrivo {

class DemoPencil;
class DemoPicture;

struct DemoLook {
    std::string m_label;
    std::vector<int> m_parts;                     // picture parts shown coloured
    std::vector<platform::Color> m_pencilColors;  // lane by lane, repeated when short
    static void Describe(platform::FieldList<DemoLook>& fields);
};

class DemoController : public platform::Component {
public:
    static void Describe(platform::FieldList<DemoController>& fields);
    void Inject(platform::Container& container) override;

    // The pencils still in the scene.
    std::vector<DemoPencil*> Pencils() const;
    DemoPicture* Picture() const { return m_picture; }
    platform::Button* GetButton() const;
    // The button's label text now.
    std::string ButtonLabel() const;

    int LookCount() const { return static_cast<int>(m_looks.size()); }
    int CurrentLook() const { return m_look; }
    // The name of the look at `index` (wrapping round); empty when there are none.
    std::string LookLabel(int index) const;
    // Out-of-range indices wrap round.
    void ShowLook(int index);
    // What the button does.
    void NextLook();
    // Raised with the look's index each time one is shown.
    platform::Event<int> LookShown;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SpawnPencils();

    platform::AssetRef m_pencilTemplate;
    platform::Transform* m_pencilsParent = nullptr;
    std::vector<float> m_lanes;
    DemoPicture* m_picture = nullptr;
    platform::Ref<platform::Button> m_button;
    platform::Ref<platform::Text> m_label;
    std::vector<DemoLook> m_looks;

    platform::Container* m_container = nullptr;
    std::shared_ptr<platform::LoadedAssets> m_assets;
    std::shared_ptr<platform::ComponentRegistry> m_registry;
    std::vector<platform::Ref<DemoPencil>> m_spawned;
    int m_look = 0;
};

}  // namespace skrivo

/*
 * Sets up the demonstration scene and switches it between looks. Inject has to run before Awake,
 * which needs the injected services to spawn the pencils and then shows the first look. While the
 * component is enabled, the button leads to NextLook. Every change of look goes through ShowLook,
 * which updates the picture, the pencils and the label and then tells the listeners.
 */
#include "app/demo/demo_controller.h"

#include "app/demo/demo_pencil.h"
#include "app/demo/demo_picture.h"
#include "framework/asset_provider/asset_types.h"
#include "platform/assets/loaded_assets.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/templates/fields.h"
#include "platform/templates/template.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace skrivo {

void DemoLook::Describe(platform::FieldList<DemoLook>& fields) {
    fields.Add("m_label", &DemoLook::m_label);
    fields.Add("m_parts", &DemoLook::m_parts);
    fields.Add("m_pencilColors", &DemoLook::m_pencilColors);
}

void DemoController::Describe(platform::FieldList<DemoController>& fields) {
    fields.Add("m_pencilTemplate", &DemoController::m_pencilTemplate);
    fields.Add("m_pencilsParent", &DemoController::m_pencilsParent);
    fields.Add("m_lanes", &DemoController::m_lanes);
    fields.Add("m_picture", &DemoController::m_picture);
    fields.Add("m_button", &DemoController::m_button);
    fields.Add("m_label", &DemoController::m_label);
    fields.Add("m_looks", &DemoController::m_looks);
}

// Only stores what it is given; SpawnPencils checks for missing services and reports them. The
// container is held by a plain pointer, so it must still exist when Awake runs.
void DemoController::Inject(platform::Container& container) {
    m_container = &container;
    m_assets = container.TryResolve<platform::LoadedAssets>();
    m_registry = container.TryResolve<platform::ComponentRegistry>();
}

platform::Button* DemoController::GetButton() const {
    return m_button.Get();
}

std::vector<DemoPencil*> DemoController::Pencils() const {
    std::vector<DemoPencil*> alive;
    // Pencils that have been destroyed keep their entry in m_spawned but are skipped here, so a
    // position in the result need not be the lane's number.
    for (const auto& pencil : m_spawned)
        if (DemoPencil* p = pencil.Get()) alive.push_back(p);
    return alive;
}

std::string DemoController::ButtonLabel() const {
    platform::Text* label = m_label.Get();
    return label != nullptr ? label->GetText() : std::string();
}

void DemoController::Awake() {
    // The pencils come first so that the first look finds them and can colour them.
    SpawnPencils();
    if (m_looks.empty()) {
        platform::Log::Error("Demonstration: no looks to show");
        return;
    }
    ShowLook(0);
}

void DemoController::OnEnable() {
    if (platform::Button* button = m_button.Get()) {
        auto handler = platform::Delegate<void()>::Bind(this, &DemoController::NextLook);
        // Removing before adding keeps a single subscription if this runs twice; with two, one
        // click would advance two looks.
        button->OnClick -= handler;
        button->OnClick += handler;
    }
}

void DemoController::OnDisable() {
    if (platform::Button* button = m_button.Get())
        button->OnClick -= platform::Delegate<void()>::Bind(this, &DemoController::NextLook);
}

void DemoController::SpawnPencils() {
    if (m_container == nullptr || !m_assets || !m_registry) {
        platform::Log::Error("Demonstration: the pencils need the scene's assets and component registry");
        return;
    }
    auto pencil = m_assets->Object<const platform::Template>(m_pencilTemplate, TemplateAssetType,
                                                             "Demonstration pencils");
    if (!pencil) return;
    platform::TemplateInstantiator instantiator(*m_registry);
    platform::InstantiateOptions options;
    // Without a parent set in the template, the pencils hang under the controller itself.
    options.parent = m_pencilsParent != nullptr ? m_pencilsParent : &GetTransform();
    for (size_t lane = 0; lane < m_lanes.size(); ++lane) {
        auto* made = instantiator.InstantiateAs<DemoPencil>(*pencil, GetWorld(), *m_container, options);
        if (made == nullptr) return;  // the template's errors are logged; every lane would fail alike
        made->GetGameObject()->SetName(platform::Format("Pencil {0}", lane + 1));
        // DemoPencil::Start reads the lane and the start fraction, so both must be set before it
        // runs. With four lanes the fractions are 0, 0.25, 0.5 and 0.75.
        made->SetLane(m_lanes[lane]);
        // Spread along the track so that the lines do not all start together.
        made->SetStartFraction(static_cast<float>(lane) / static_cast<float>(m_lanes.size()));
        m_spawned.emplace_back(made);
    }
}

void DemoController::ShowLook(int index) {
    if (m_looks.empty()) return;
    const int count = static_cast<int>(m_looks.size());
    // In C++ the remainder of a negative number is not positive, hence the second step: with three
    // looks, -1 gives -1, then 2, and 2 stays 2.
    m_look = ((index % count) + count) % count;
    const DemoLook& look = m_looks[static_cast<size_t>(m_look)];
    if (m_picture != nullptr) m_picture->SetUnlockedParts(look.m_parts);
    // A look without colours leaves the pencils as they are; the check also keeps the remainder
    // below from dividing by zero.
    if (!look.m_pencilColors.empty()) {
        // Goes by the index in m_spawned rather than through Pencils(), so that a destroyed pencil
        // does not shift the colours of the others. Two colours over five lanes go 0, 1, 0, 1, 0.
        for (size_t i = 0; i < m_spawned.size(); ++i) {
            if (DemoPencil* pencil = m_spawned[i].Get())
                pencil->SetColor(look.m_pencilColors[i % look.m_pencilColors.size()]);
        }
    }
    if (platform::Text* label = m_label.Get()) label->SetText(look.m_label);
    // Raised last, so a listener that asks for CurrentLook() gets the new one. Showing the same
    // look again raises it too.
    LookShown.Invoke(m_look);
}

std::string DemoController::LookLabel(int index) const {
    if (m_looks.empty()) return {};
    const int count = static_cast<int>(m_looks.size());
    return m_looks[static_cast<size_t>(((index % count) + count) % count)].m_label;
}

// After the last look ShowLook wraps the index round to the first.
void DemoController::NextLook() {
    ShowLook(m_look + 1);
}

}  // namespace skrivo

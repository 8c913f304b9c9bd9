/*
 * Keeps on/off controls and the groups that make them exclusive in step. Run-time changes of
 * m_isOn go through Toggle::Set, which checks whether the group lets the toggle go off, stores the
 * value, has NotifyOn turn the others off and only then updates the graphic and raises the event.
 * Groups hold references to their toggles, added by Awake and SetGroup and removed by OnDestroy.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

#include "platform/ui/graphic.h"

namespace platform {

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : m_toggles)
        if (t && t->IsOn()) out.push_back(t.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    bool allowed = m_allowSwitchOff;
    m_allowSwitchOff = true;
    // Runs on a copy because OnValueChanged handlers may register or unregister toggles meanwhile.
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(m_toggles))
        if (t) t->SetIsOn(false);
    m_allowSwitchOff = allowed;
}

void ToggleGroup::Register(Toggle* toggle) {
    Ref<Toggle> ref(toggle);
    if (std::find(m_toggles.begin(), m_toggles.end(), ref) == m_toggles.end()) m_toggles.push_back(std::move(ref));
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(m_toggles, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyOn(Toggle* toggle) {
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(m_toggles))
        if (t && t.Get() != toggle && t->IsOn()) t->Set(false, true);
}

void Toggle::Awake() {
    Selectable::Awake();
    if (ToggleGroup* group = m_group.Get()) {
        group->Register(this);
        // A toggle that starts on claims the group, so of several the one that wakes last stays
        // on.
        if (m_isOn) group->NotifyOn(this);
    }
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = m_group.Get()) group->Unregister(this);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic.Reset(graphic);
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) old->Unregister(this);
    m_group.Reset(group);
    if (group != nullptr) {
        group->Register(this);
        if (m_isOn) group->NotifyOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = m_group.Get();
    if (!on && m_isOn && group != nullptr && group->IsActiveAndEnabled() && !group->GetAllowSwitchOff()) {
        if (group->ActiveToggles().size() <= 1) return;  // the group keeps one toggle on
    }
    if (m_isOn == on) return;
    // Must precede NotifyOn: the others ask ActiveToggles whether they may go off, and with this
    // one counted there are two on; otherwise the last one would refuse.
    m_isOn = on;
    if (on && group != nullptr) group->NotifyOn(this);
    ShowGraphic();
    if (notify) OnValueChanged.Invoke(m_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_graphic.Get()) g->SetAlphaMultiplier(m_isOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Set(!m_isOn, true);
}

}  // namespace platform

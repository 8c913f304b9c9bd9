#pragma once
// An on/off control: a click flips it and OnValueChanged reports the new value; its graphic
// (a checkmark) shows only while it is on. Toggles of one ToggleGroup are exclusive: turning
// one on turns the others off, and unless the group allows switching off, the one that is
// on stays on when clicked.

#include <vector>

#include "platform/core/events.h"
#include "platform/scene/ref.h"
#include "platform/ui/selectable.h"

namespace platform {

class Toggle;

class ToggleGroup : public Component {
public:
    static void Describe(FieldList<ToggleGroup>& fields);

    bool GetAllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // `toggle` was turned on: the others go off.
    void NotifyOn(Toggle* toggle);

    bool m_allowSwitchOff = false;
    std::vector<Ref<Toggle>> m_toggles;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void Describe(FieldList<Toggle>& fields);

    Event<bool> OnValueChanged;

    bool IsOn() const { return m_isOn; }
    // Reports the change through OnValueChanged (nothing when the value stays the same).
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* GetGraphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* GetGroup() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = true;
    Ref<Graphic> m_graphic;
    Ref<ToggleGroup> m_group;
};

}  // namespace platform

/*
 * Passes the settings of a show or a hide to an animator and tells whether it has arrived.
 * PlayShow and PlayHide share Play and differ in config and triggers. IsShowing and IsHiding keep
 * no flag of their own but read the animator's current state, so they say something about a move
 * only after the matching Play call.
 */
#include "ui/ui_panel_animator.h"

#include <array>

#include "platform/animation/animator.h"
#include "platform/templates/fields.h"

namespace skrivo {

namespace {

constexpr std::array<std::pair<std::string_view, MoveHorizontalAlign>, 3> kHorizontalNames{{
    {"Center", MoveHorizontalAlign::Center},
    {"Left", MoveHorizontalAlign::Left},
    {"Right", MoveHorizontalAlign::Right},
}};

constexpr std::array<std::pair<std::string_view, MoveVerticalAlign>, 3> kVerticalNames{{
    {"Center", MoveVerticalAlign::Center},
    {"Top", MoveVerticalAlign::Top},
    {"Bottom", MoveVerticalAlign::Bottom},
}};

}  // namespace

std::span<const std::pair<std::string_view, MoveHorizontalAlign>> EnumEntries(MoveHorizontalAlign) {
    return kHorizontalNames;
}

std::span<const std::pair<std::string_view, MoveVerticalAlign>> EnumEntries(MoveVerticalAlign) {
    return kVerticalNames;
}

void UIPanelAnimator::Config::Describe(platform::FieldList<Config>& fields) {
    fields.Add("m_delay", &Config::m_delay);
    fields.Add("m_speed", &Config::m_speed);
    fields.Add("m_useInstance", &Config::m_useInstance);
    fields.Add("m_useScale", &Config::m_useScale);
    fields.Add("m_horizontalAlign", &Config::m_horizontalAlign);
    fields.Add("m_verticalAlign", &Config::m_verticalAlign);
}

void UIPanelAnimator::Describe(platform::FieldList<UIPanelAnimator>& fields) {
    fields.Add("m_animator", &UIPanelAnimator::m_animator);
    fields.Add("m_controller", &UIPanelAnimator::m_controller);
    fields.Add("m_showConfig", &UIPanelAnimator::m_showConfig);
    fields.Add("m_hideConfig", &UIPanelAnimator::m_hideConfig);
}

void UIPanelAnimator::PlayShow(bool showInstance) {
    Play(m_showConfig, showInstance, PlayHideTrigger, PlayShowTrigger);
}

void UIPanelAnimator::PlayHide(bool hideInstance) {
    Play(m_hideConfig, hideInstance, PlayShowTrigger, PlayHideTrigger);
}

void UIPanelAnimator::Play(const Config& config, bool instance, const char* reset, const char* trigger) {
    // Without an animator nothing plays, and IsShowing and IsHiding are both false, so such an
    // entry does not hold up its panel.
    if (m_animator == nullptr) {
        return;
    }
    m_animator->SetSpeed(config.Speed());
    // Either side can turn this on; a caller passing false does not override a config that has it
    // set.
    m_animator->SetBool(UseInstanceParameter, instance || config.UseInstance());
    m_animator->SetInteger(HorizontalAlignParameter, static_cast<int>(config.HorizontalAlign()));
    m_animator->SetInteger(VerticalAlignParameter, static_cast<int>(config.VerticalAlign()));
    m_animator->SetBool(UseScaleParameter, config.UseScale());
    // The parameters above come first so that the triggered transition sees them. The opposite
    // trigger is cleared because one left pending by an interrupted move could still fire and send
    // the panel back.
    m_animator->ResetTrigger(reset);
    m_animator->SetTrigger(trigger);
}

bool UIPanelAnimator::IsShow() const {
    return m_animator != nullptr && m_animator->IsInState(0, ShownStateName);
}

bool UIPanelAnimator::IsHide() const {
    return m_animator != nullptr && m_animator->IsInState(0, HiddenStateName);
}

// An animator without a controller has no shown or hidden state to enter; without this test
// IsShowing would stay true and the panel would wait for it forever.
bool UIPanelAnimator::Drives() const {
    return m_animator != nullptr && m_animator->GetController() != nullptr;
}

bool UIPanelAnimator::IsShowing() const {
    return Drives() && !IsShow();
}

bool UIPanelAnimator::IsHiding() const {
    return Drives() && !IsHide();
}

}  // namespace skrivo

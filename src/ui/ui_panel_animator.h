#pragma once
// Drives one engine Animator of a panel or widget from a pair of show and hide settings. The
// animator's controller must follow the panel convention:
//   bool "use_instance", bool "use_scale", int "horizontal_align", int "vertical_align",
//   triggers "play_show" and "play_hide",
//   on layer 0 a state "ui_panel_anim_show" when fully shown and "ui_panel_anim_hide" when
//   fully hidden.
// assets/ui/panel_animator.json is the game's controller of that convention; an Animator that
// has none when its panel is loaded is given the controller named by `m_controller` (or the
// manager's default) — see UIManager.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "platform/templates/asset_ref.h"

namespace platform {
class Animator;
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

enum class MoveHorizontalAlign : int32_t { Center = 0, Left = 1, Right = 2 };
enum class MoveVerticalAlign : int32_t { Center = 0, Top = 1, Bottom = 2 };
std::span<const std::pair<std::string_view, MoveHorizontalAlign>> EnumEntries(MoveHorizontalAlign);
std::span<const std::pair<std::string_view, MoveVerticalAlign>> EnumEntries(MoveVerticalAlign);

class UIPanelAnimator {
public:
    static constexpr const char* UseInstanceParameter = "use_instance";
    static constexpr const char* UseScaleParameter = "use_scale";
    static constexpr const char* HorizontalAlignParameter = "horizontal_align";
    static constexpr const char* VerticalAlignParameter = "vertical_align";
    static constexpr const char* PlayShowTrigger = "play_show";
    static constexpr const char* PlayHideTrigger = "play_hide";
    static constexpr const char* ShownStateName = "ui_panel_anim_show";
    static constexpr const char* HiddenStateName = "ui_panel_anim_hide";

    class Config {
    public:
        static void Describe(platform::FieldList<Config>& fields);

        float Delay() const { return m_delay; }
        float Speed() const { return m_speed; }
        bool UseInstance() const { return m_useInstance; }
        bool UseScale() const { return m_useScale; }
        MoveHorizontalAlign HorizontalAlign() const { return m_horizontalAlign; }
        MoveVerticalAlign VerticalAlign() const { return m_verticalAlign; }

        float m_delay = 0;
        float m_speed = 1;
        bool m_useInstance = false;
        bool m_useScale = false;
        MoveHorizontalAlign m_horizontalAlign = MoveHorizontalAlign::Center;
        MoveVerticalAlign m_verticalAlign = MoveVerticalAlign::Center;
    };

    static void Describe(platform::FieldList<UIPanelAnimator>& fields);

    void PlayShow(bool showInstance);
    void PlayHide(bool hideInstance);
    // False without an animator; otherwise whether layer 0 is in the shown (hidden) state.
    bool IsShow() const;
    bool IsHide() const;
    // Whether there is an animator that still has to reach its shown (hidden) state. An entry
    // without an animator, or whose animator has no controller, never reports a state and
    // therefore counts as done, so that it cannot hold its panel forever.
    bool IsShowing() const;
    bool IsHiding() const;

    const Config& ShowConfig() const { return m_showConfig; }
    const Config& HideConfig() const { return m_hideConfig; }
    platform::Animator* GetAnimator() const { return m_animator; }
    void SetAnimator(platform::Animator* animator) { m_animator = animator; }
    const platform::AssetRef& ControllerKey() const { return m_controller; }

    platform::Animator* m_animator = nullptr;
    // The controller to give the animator when it has none; empty for the manager's default.
    platform::AssetRef m_controller;
    Config m_showConfig;
    Config m_hideConfig;

private:
    void Play(const Config& config, bool instance, const char* reset, const char* trigger);
    bool Drives() const;
};

}  // namespace skrivo

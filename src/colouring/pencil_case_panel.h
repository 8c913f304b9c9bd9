#pragma once
// The offer of the pencil case: watch a rewarded video to open it, or decline. No panel is
// drawn by the game yet, so this stand-in takes the offer by itself after m_noThanksDelay
// seconds, as if the video had been watched to its end; the level then opens the case.
// When the panel manager draws panels, the real panel (address key
// "bec4de9cb43b140fe970cfd33efe01f9") takes the player's choice instead.
#include "colouring/pencil_case_item.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "runner/level/skrivo_level_info.h"

namespace platform {
template <class T>
class FieldList;
}  // namespace platform

namespace skrivo {

class PencilCasePanel : public platform::Component {
public:
    static void Describe(platform::FieldList<PencilCasePanel>& fields);

    void Initialize(const PencilCasePanelData& data);
    // A video that played to its end: the case opens.
    void OnShowVideoClick();
    // No thanks: colouring resumes or the level completes.
    void OnDismissClick();

private:
    platform::Routine TakeOffer();

    float m_noThanksDelay = 1.0f;
    platform::Ref<SkrivoLevelInfo> m_levelInfo;
};

}  // namespace skrivo

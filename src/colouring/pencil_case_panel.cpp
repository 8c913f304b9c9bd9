#include "colouring/pencil_case_panel.h"

#include "platform/core/log.h"
#include "platform/scene/wait.h"
#include "platform/templates/fields.h"
#include "runner/level/skrivo_level_info.h"

namespace skrivo {

void PencilCasePanel::Describe(platform::FieldList<PencilCasePanel>& fields) {
    fields.Add("m_noThanksDelay", &PencilCasePanel::m_noThanksDelay);
}

void PencilCasePanel::Initialize(const PencilCasePanelData& data) {
    m_levelInfo = platform::Ref<SkrivoLevelInfo>(data.LevelInfo);
    platform::Log::Info(
        "Pencil-case offer stand-in: no panel is drawn yet; the offer is taken in {0} s as if its "
        "video was watched",
        m_noThanksDelay);
    StartRoutine(TakeOffer());
}

platform::Routine PencilCasePanel::TakeOffer() {
    co_await platform::WaitForSeconds(m_noThanksDelay);
    // Declined in the meantime (or the level ended): nothing to take.
    auto* pencilCase = GetComponent<PencilCaseItem>();
    SkrivoLevelInfo* level = m_levelInfo.Get();
    if (pencilCase == nullptr || !pencilCase->IsOffered() || level == nullptr || level->IsLevelCompleted())
        co_return;
    OnShowVideoClick();
}

void PencilCasePanel::OnShowVideoClick() {
    if (SkrivoLevelInfo* level = m_levelInfo.Get()) level->OnPlayerGetAdditionalPencils();
}

void PencilCasePanel::OnDismissClick() {
    if (SkrivoLevelInfo* level = m_levelInfo.Get()) level->OnPlayerDismissAdditionalPencils();
}

}  // namespace skrivo

/*
 * Draws the running break from a snapshot that Refresh takes of the simulated ads, so the panel
 * holds no break state of its own. Initialize refreshes once and every Tick does so again, turning
 * elapsed time into the bar and the texts. A click on the close button is only passed on to the
 * ads object; nothing here hides the panel.
 */
#include "framework/ads/ad_break_panel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/format.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace skrivo {

namespace {

using ClickHandler = platform::Delegate<void()>;

}  // namespace

void AdBreakPanel::Describe(platform::FieldList<AdBreakPanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_title", &AdBreakPanel::m_title);
    fields.Add("m_countdown", &AdBreakPanel::m_countdown);
    fields.Add("m_hint", &AdBreakPanel::m_hint);
    fields.Add("m_progress", &AdBreakPanel::m_progress);
    fields.Add("m_closeButton", &AdBreakPanel::m_closeButton);
}

void AdBreakPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UiPanel::Initialize(std::move(data));
    if (m_closeButton != nullptr) {
        // Removing first keeps the handler attached once even if Initialize runs again without a
        // DeInitialize in between.
        m_closeButton->OnClick -= ClickHandler::Bind(this, &AdBreakPanel::OnCloseClick);
        m_closeButton->OnClick += ClickHandler::Bind(this, &AdBreakPanel::OnCloseClick);
    }
    Refresh();
}

void AdBreakPanel::DeInitialize() {
    if (m_closeButton != nullptr) {
        m_closeButton->OnClick -= ClickHandler::Bind(this, &AdBreakPanel::OnCloseClick);
    }
    UiPanel::DeInitialize();
}

void AdBreakPanel::Tick() {
    UiPanel::Tick();
    Refresh();
}

void AdBreakPanel::OnCloseClick() {
    if (Data() && Data()->Ads) {
        Data()->Ads->PlayerClose();
    }
}

void AdBreakPanel::Refresh() {
    if (!Data() || !Data()->Ads) {
        return;
    }
    const std::optional<platform::SimulatedPublisherAds::Break> shown = Data()->Ads->Showing();
    // With no break showing, the widgets keep what they displayed last.
    if (!shown) {
        return;
    }
    const bool rewarded = shown->kind == platform::SimulatedPublisherAds::BreakKind::Rewarded;
    // The floor keeps the division for the bar away from zero. The time left uses the raw length,
    // so a break of length 0 counts as over at once.
    const float length = std::max(shown->length, 0.001f);
    const float left = std::max(0.0f, shown->length - shown->elapsed);
    const bool over = left <= 0.0f;
    if (m_progress != nullptr) {
        m_progress->SetFillAmount(std::clamp(shown->elapsed / length, 0.0f, 1.0f));
    }
    if (m_title != nullptr) {
        m_title->SetText(rewarded ? "Rewarded video" : "Advertisement");
    }
    if (m_countdown != nullptr) {
        // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; a 0 is not displayed because
        // the over text replaces it.
        const int seconds = static_cast<int>(std::ceil(left));
        m_countdown->SetText(over ? (rewarded ? "Reward earned!" : "Thanks for watching")
                                  : platform::Format(rewarded ? "Reward in {0}" : "Ad ends in {0}", seconds));
    }
    if (m_hint != nullptr) {
        m_hint->SetText(!rewarded ? "Tap X to close"
                        : over    ? "Tap X to collect your reward"
                                  : "Watch to the end to get your reward");
    }
}

}  // namespace skrivo

/*
 * Describes the result-screen configuration to the template loader and turns its steps into log
 * text. One table of type names serves both the enum lookup and ToString, so the names read from
 * assets and those in the log agree.
 */
#include "meta_modules/result_screen/result_screen_config.h"

#include <array>

#include "platform/core/format.h"

namespace skrivo {

namespace {

// The size is fixed at 4: a new enum value needs its own row and a larger size.
constexpr std::array<std::pair<std::string_view, ResultScreenConfig::EResultScreenType>, 4> kTypeNames{{
    {"undefined", ResultScreenConfig::EResultScreenType::undefined},
    {"Result", ResultScreenConfig::EResultScreenType::Result},
    {"Module", ResultScreenConfig::EResultScreenType::Module},
    {"UIPanel", ResultScreenConfig::EResultScreenType::UIPanel},
}};

}  // namespace

// The unnamed parameter only selects the overload for this enum. The span points at static data,
// so callers may keep it.
std::span<const std::pair<std::string_view, ResultScreenConfig::EResultScreenType>> EnumEntries(
    ResultScreenConfig::EResultScreenType) {
    return kTypeNames;
}

void ResultScreenConfig::ResultScreenItem::Describe(platform::FieldList<ResultScreenItem>& fields) {
    fields.Add("m_resultType", &ResultScreenItem::m_resultType);
    fields.Add("m_moduleName", &ResultScreenItem::m_moduleName);
    fields.Add("m_uiPanel", &ResultScreenItem::m_uiPanel);
    fields.Add("m_onDefeat", &ResultScreenItem::m_onDefeat);
    fields.Add("m_onWin", &ResultScreenItem::m_onWin);
}

std::string ResultScreenConfig::ResultScreenItem::ToString() const {
    // The number is the fallback for a value without a row: 2 becomes "Module", while 9 would stay
    // "9".
    std::string text = platform::Format("[ResultScreenItem m_resultType={0}", static_cast<int>(m_resultType));
    for (const auto& [name, value] : kTypeNames) {
        if (value == m_resultType) text = "[ResultScreenItem m_resultType=" + std::string(name);
    }
    if (m_resultType == EResultScreenType::Module) text += " m_moduleName=" + m_moduleName;
    if (m_resultType == EResultScreenType::UIPanel) text += platform::Format(" m_uiPanel={0}", m_uiPanel);
    return text + "]";
}

void ResultScreenConfig::Describe(platform::FieldList<ResultScreenConfig>& fields) {
    // Stored as a plain integer of flags; the default, title, moneyProfit and level, is 1 + 8 +
    // 128 = 137.
    fields.Add("m_resultScreenWidgetMask", &ResultScreenConfig::m_resultScreenWidgetMask);
    fields.Add("m_retryTimerSeconds", &ResultScreenConfig::m_retryTimerSeconds);
    fields.Add("m_resultScreenItems", &ResultScreenConfig::m_resultScreenItems);
    fields.Add("m_showLosePanelOnLose", &ResultScreenConfig::m_showLosePanelOnLose);
}

}  // namespace skrivo

/*
 * Decides whether gifts are offered after the current level and hands them out one at a time. The
 * Validator checks beforehand that there is an entry and a reward to work with; OnShow then fixes
 * the entry for this showing and resets the count. GetCurrentGiftConfig looks at the next reward,
 * and CollectCurrentGift pays it and moves the saved position on, so the next look finds the
 * following one.
 */
#include "meta_modules/gifts/gifts_module.h"

#include "framework/analytics/analytics.h"
#include "framework/utilities/global_random.h"
#include "meta_modules/gifts/gifts_data_model.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/templates/fields.h"
#include "player_data/user.h"

namespace skrivo {

int32_t GiftsLevelNumber(const User& user) {
    return user.Data().CurrentLevelNumber;
}

// Returns a copy, so the result does not depend on the configuration's vector. A listed level wins
// over the recurring rule, and the random draw means two calls for the same recurring level can
// differ.
std::optional<PostLevelGifts> PostLevelGiftsFor(const GiftsConfig& config, int32_t levelNumber) {
    if (const PostLevelGifts* listed = config.FindPostLevelGifts(levelNumber)) return *listed;
    if (!config.IsRandomGiftLevel(levelNumber)) return std::nullopt;
    const std::vector<const PostLevelGifts*> paid = config.PaidPostLevelGifts();
    if (paid.empty()) return std::nullopt;
    // The result indexes the vector directly, so the draw must stay below paid.size().
    return *paid[static_cast<size_t>(GlobalRandom::Range(0, static_cast<int32_t>(paid.size())))];
}

void GiftsModule::Validator::Inject(platform::Container& container) {
    m_user = container.Resolve<User>();
    m_giftsConfig = container.TryResolve<GiftsConfig>();
}

bool GiftsModule::Validator::CanShow(const std::shared_ptr<AbstractArgs>&) {
    if (!m_giftsConfig) {
        platform::Log::Error("GiftsModule: there is no GiftsConfig; no gifts are offered");
        return false;
    }
    const int32_t level = GiftsLevelNumber(*m_user);
    const bool listed = m_giftsConfig->FindPostLevelGifts(level) != nullptr;
    if (!listed && !m_giftsConfig->IsRandomGiftLevel(level)) return false;
    if (m_giftsConfig->m_gifts.empty()) {
        platform::Log::Error("GiftsModule: the gift list of {0} is empty; no gift is offered after level {1}",
                             GiftsConfig::kAssetName, level);
        return false;
    }
    // On a recurring level the entry is drawn from the paid ones, so with none of them
    // PostLevelGiftsFor would give nothing. Refusing here avoids showing a module without an
    // entry.
    if (!listed && m_giftsConfig->PaidPostLevelGifts().empty()) {
        platform::Log::Warning(
            "GiftsModule: level {0} is a recurring gift level but postLevelsGifts has no paid entry to "
            "offer; no gift is offered",
            level);
        return false;
    }
    return true;
}

void GiftsModule::Describe(platform::FieldList<GiftsModule>& fields) {
    (void)fields;
}

void GiftsModule::OnInject(platform::Container& container) {
    Module::OnInject(container);
    m_user = container.Resolve<User>();
    m_giftsConfig = container.TryResolve<GiftsConfig>();
    // An empty default keeps the later dereferences valid; with no entries and no rewards it
    // offers nothing.
    if (!m_giftsConfig) m_giftsConfig = std::make_shared<GiftsConfig>();
    m_analytics = container.Resolve<IAnalytics>();
    m_data = container.Resolve<GiftDataModel>();
}

void GiftsModule::OnShow() {
    Module::OnShow();
    // Taken once per showing and kept, because asking again on a recurring level could draw a
    // different entry halfway through.
    m_postLevelGifts = GetPostLevelGifts();
    m_openedGiftsCount = 0;
}

std::optional<PostLevelGifts> GiftsModule::GetPostLevelGifts() const {
    return PostLevelGiftsFor(*m_giftsConfig, GiftsLevelNumber(*m_user));
}

std::shared_ptr<const RewardConfig> GiftsModule::GetCurrentGiftConfig() {
    if (!m_postLevelGifts || m_openedGiftsCount >= m_postLevelGifts->max_gifts_count) return nullptr;
    const std::vector<std::shared_ptr<RewardConfig>>& gifts = m_giftsConfig->m_gifts;
    if (gifts.empty()) return nullptr;
    int& index = m_data->Data().GiftConfigIndex;
    // Wraps the loop: with 5 rewards, a saved position of 5 goes back to 0. It also covers a list
    // that has become shorter since the save, and a negative position.
    if (index < 0 || static_cast<size_t>(index) >= gifts.size()) {
        index = 0;
        m_data->Save();
    }
    return gifts[static_cast<size_t>(index)];
}

void GiftsModule::CollectCurrentGift() {
    const std::shared_ptr<const RewardConfig> giftConfig = GetCurrentGiftConfig();
    if (!giftConfig) {
        platform::Log::Error("giftConfig not found for collect");
        return;
    }
    // Counted before the event is sent, so the first gift of a showing reports index 1.
    ++m_openedGiftsCount;
    const std::shared_ptr<IItem> item = giftConfig->GetRewardItem();
    m_user->AddItem(item, true, true);
    // Adding has equipped it already; equipping again would only list it twice.
    if (item->IsEquipable() && !m_user->IsEquippedItem(*item)) {
        m_user->EquipItem(item->Id().value_or(std::string()), false);
    }
    m_user->Save();
    m_analytics->CustomEvent("gift_collect", AnalyticsParameters()
                                                 .Set("index", m_openedGiftsCount)
                                                 .Set("id", item->Id().value_or(std::string()))
                                                 .Set("value", item->Value()));
    // May step one past the end of the list; the next GetCurrentGiftConfig wraps it.
    ++m_data->Data().GiftConfigIndex;
    m_data->Save();
}

}  // namespace skrivo

/*
 * Gathers the fixed texts of analytics reporting as compile-time constants, with no logic of its
 * own. One namespace serves events sent through IAnalytics and the other serves design events, so
 * a text from one is not meant for the other. Event names and IAnalytics calls combine with a key
 * and, where the choices are fixed, one of the listed values. The texts end up in recorded data,
 * so changing one separates new records from old ones.
 */
#pragma once
// The names every sender uses: events and parameter keys sent through IAnalytics, and the
// sort, type and position values of the publisher SDK's design events.

#include <string_view>

namespace skrivo::analytics_events {

// ---- events sent through IAnalytics ----
inline constexpr std::string_view kGameStartLevel = "game_start_level";
// Event names can be passed to CustomEvent as they are, but the AnalyticsEvent constructor takes a
// std::string and needs an explicit conversion.
inline constexpr std::string_view kGameCompleteLevel = "game_complete_level";
inline constexpr std::string_view kGameFailLevel = "game_fail_level";
inline constexpr std::string_view kGameGetItem = "game_get_item";
inline constexpr std::string_view kGameOpenGallery = "game_open_gallery";
inline constexpr std::string_view kGameUpgradeItem = "game_upgrade_item";
inline constexpr std::string_view kGiftCollect = "gift_collect";
inline constexpr std::string_view kGiftShow = "gift_show";
inline constexpr std::string_view kOfferShowPopup = "offer_show_popup";
inline constexpr std::string_view kOfferAcceptPopup = "offer_accept_popup";
inline constexpr std::string_view kOfferSkipPopup = "offer_skip_popup";
inline constexpr std::string_view kReviewWindowRequest = "review_window_request";
// Sent with AnalyticsType::All by the debug tools.
inline constexpr std::string_view kTestEvent = "test_event";
// Rewarded videos have four outcomes or stages here; interstitials lack a cancel name, and banners
// have only show and fail.
inline constexpr std::string_view kAdRewardedStart = "ad_rewarded_start";
inline constexpr std::string_view kAdRewardedShow = "ad_rewarded_show";
inline constexpr std::string_view kAdRewardedCancel = "ad_rewarded_cancel";
inline constexpr std::string_view kAdRewardedFail = "ad_rewarded_fail";
inline constexpr std::string_view kAdInterstitialStart = "ad_interstitial_start";
inline constexpr std::string_view kAdInterstitialShow = "ad_interstitial_show";
inline constexpr std::string_view kAdInterstitialFail = "ad_interstitial_fail";
inline constexpr std::string_view kAdBannerShow = "ad_banner_show";
inline constexpr std::string_view kAdBannerFail = "ad_banner_fail";

// ---- parameter keys ----
inline constexpr std::string_view kSecsInGame = "secs_in_game";
// As keys, these go straight into Find and Remove, which take a string_view. Set takes a
// std::string key, so there they must be converted explicitly, as in
// Set(std::string(kAttemptsCount), 1).
inline constexpr std::string_view kAttemptsCount = "attempts_count";
inline constexpr std::string_view kCoinsEarned = "coins_earned";
inline constexpr std::string_view kItemType = "item_type";
inline constexpr std::string_view kItemId = "item_id";
inline constexpr std::string_view kQty = "qty";
inline constexpr std::string_view kCurrencyType = "currency_type";
inline constexpr std::string_view kCoinsMinus = "coins_minus";
inline constexpr std::string_view kPlacement = "placement";
inline constexpr std::string_view kItemName = "item_name";
inline constexpr std::string_view kUpgradeLevel = "upgrade_level";
// Distinct from kCurrencyRewarded below: this is a key, that one is a value.
inline constexpr std::string_view kIsRewarded = "is_rewarded";
inline constexpr std::string_view kIndex = "index";
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kValue = "value";
inline constexpr std::string_view kPopupName = "popup_name";
inline constexpr std::string_view kGiftId = "gift_id";

// ---- parameter values ----
inline constexpr std::string_view kItemTypeKey = "key";
// Values can be given to AnalyticsParameters::Set unconverted, since its template builds the
// std::string itself.
inline constexpr std::string_view kCurrencyFree = "free";
inline constexpr std::string_view kCurrencyCoins = "coins";
inline constexpr std::string_view kCurrencyRewarded = "rewarded";
inline constexpr std::string_view kPlacementLevel = "level";
inline constexpr std::string_view kPlacementGallery = "gallery";
// The popup texts name a place in the game, so a new popup needs its own text to be told apart in
// the records.
inline constexpr std::string_view kPopupResultScreenX3Coins = "result_screen_x3_coins";
inline constexpr std::string_view kPopupLevelRevive = "level_revive";
inline constexpr std::string_view kPopupCustomizedItem = "customized_item";
inline constexpr std::string_view kPopupOpenPencilbox = "open_pencilbox";

}  // namespace skrivo::analytics_events

// Design events go through platform::IPublisherAds::LogDesignEvent (log type 32, only-first
// off, extra text empty) with these values.
namespace skrivo::design_events {

// sorts
inline constexpr std::string_view kSortAd = "Ad";
// Spelling counts, including capitals and the hyphen: sorts are capitalised while the types below
// are all lower case.
inline constexpr std::string_view kSortUserProcesses = "User-Processes";
inline constexpr std::string_view kSortBasic = "Basic";
inline constexpr std::string_view kSortStage = "Stage";

// types
inline constexpr std::string_view kTypeImpression = "impression";
// A type says what happened and is combined with a sort and a position, for example "Ad", "click"
// and "CoinMore".
inline constexpr std::string_view kTypeClick = "click";
inline constexpr std::string_view kTypeEnter = "enter";
inline constexpr std::string_view kTypeSuccess = "success";
inline constexpr std::string_view kTypeFail = "fail";
inline constexpr std::string_view kTypeFinish = "finish";

// positions ("Stage" events carry the level number as text instead)
inline constexpr std::string_view kPositionBox = "Box";
// Position texts are written without spaces or underscores, unlike the snake_case names of the
// IAnalytics events.
inline constexpr std::string_view kPositionCoinMore = "CoinMore";
inline constexpr std::string_view kPositionNext = "Next";
inline constexpr std::string_view kPositionRetry = "Retry";
inline constexpr std::string_view kPositionSkinUnlock = "SkinUnlock";
// Not the same text as kPositionFrame1 further down; the two must not be swapped.
inline constexpr std::string_view kPositionFrameUnlock1 = "FrameUnlock1";
// The text "Count" itself, not the number of positions in this list.
inline constexpr std::string_view kPositionCount = "Count";
inline constexpr std::string_view kPositionStrength = "Strength";
inline constexpr std::string_view kPositionPaint = "Paint";
inline constexpr std::string_view kPositionFrame2 = "Frame2";
inline constexpr std::string_view kPositionFrame1 = "Frame1";
inline constexpr std::string_view kPositionOnlineEarning = "OnlineEarning";
inline constexpr std::string_view kPositionEdit = "Edit";
// This and kPositionAll are lower case, unlike the other positions, so a case-sensitive comparison
// with "Start" or "All" fails.
inline constexpr std::string_view kPositionStart = "start";
inline constexpr std::string_view kPositionAll = "all";

}  // namespace skrivo::design_events

#pragma once
// The publisher's advertising calls that the game's own panels make directly: rewarded
// videos with click, show and reward places, interstitials, the level from which
// interstitials may be asked for, and design (funnel) events. Statuses arrive through the
// callback from a later Update, never from inside the call that asked.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Values are the SDK's status codes. A rewarded video grants its reward on Success only.
enum class RewardedVideoStatus {
    NoNet = 0,
    NoReady = 1,
    Success = 2,
    Fail = 3,
    Cancel = 4,
    Show = 5,
    Close = 6
};
enum class InterstitialStatus { Show = 0, Fail = 1, Close = 2 };

const char* ToString(RewardedVideoStatus status);
const char* ToString(InterstitialStatus status);

struct RewardedVideoPlaces {
    std::string click;
    std::string show;
    std::string reward;
    // The common case: one place name for all three.
    static RewardedVideoPlaces All(std::string place) { return {place, place, place}; }
    bool operator==(const RewardedVideoPlaces&) const = default;
};

// The place every interstitial of the game is shown with.
inline constexpr std::string_view kInterstitialPlace = "IV";

// The SDK's log type for the game's design events.
inline constexpr int kWenlowSdkLogType = 32;

struct DesignEvent {
    std::string sort;
    std::string type;
    std::string position;
    int logType = kWenlowSdkLogType;
    bool onlyFirst = false;  // report only the first time this sort, type and position is seen
    std::string extra;
    bool operator==(const DesignEvent&) const = default;
};

using RewardedVideoCallback = std::function<void(RewardedVideoStatus)>;
using InterstitialCallback = std::function<void(InterstitialStatus)>;

class IPublisherAds {
public:
    virtual ~IPublisherAds() = default;
    // The callback hears every status of the break (Show, then Success or Cancel, then Close;
    // or a single NoNet, NoReady or Fail). It may be empty.
    virtual void ShowRewardedVideo(const RewardedVideoPlaces& places, RewardedVideoCallback onStatus) = 0;
    // Show then Close, or a single Fail. The callback may be empty.
    virtual void ShowInterstitial(std::string_view place, InterstitialCallback onStatus) = 0;
    // Level numbers below this one get no interstitial.
    virtual int InterstitialStartLevel() const = 0;
    virtual void LogDesignEvent(const DesignEvent& event) = 0;
    virtual void Update(float dt) = 0;
};

}  // namespace platform

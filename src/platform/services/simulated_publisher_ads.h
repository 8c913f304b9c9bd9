#pragma once
// A stand-in ad network that answers like the publisher's SDK without any network: tests
// script whether the next break is filled, how long it takes to load and run, and what the
// viewer does; the interactive build draws the break on screen as a fake ad and lets the
// player close it. Every request and design event is recorded.

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/services/publisher_ads.h"

namespace platform {

enum class AdFill { Filled, Unfilled, NoNetwork, FailToShow };
enum class AdViewerChoice { WatchToEnd, CloseEarly, WaitForPlayer };

struct SimulatedAd {
    AdFill fill = AdFill::Filled;
    float loadSeconds = 0.0f;    // from the request until the break starts (or the failure)
    float lengthSeconds = 0.3f;  // how long the break runs to its end
    AdViewerChoice choice = AdViewerChoice::WatchToEnd;
    float closeAfterSeconds = 0.1f;  // CloseEarly: when the viewer closes it
};

class SimulatedPublisherAds final : public IPublisherAds {
public:
    enum class BreakKind { Rewarded, Interstitial };
    struct Break {
        BreakKind kind;
        std::string place;  // the show place of a rewarded video, the interstitial's place
        float elapsed;      // seconds on screen so far
        float length;
    };

    // Used when no scripted break is queued.
    void SetDefaultRewarded(const SimulatedAd& ad) { m_defaultRewarded = ad; }
    void SetDefaultInterstitial(const SimulatedAd& ad) { m_defaultInterstitial = ad; }
    // Scripts the next requests, one entry per request, in order.
    void QueueRewarded(const SimulatedAd& ad) { m_rewardedScript.push_back(ad); }
    void QueueInterstitial(const SimulatedAd& ad) { m_interstitialScript.push_back(ad); }
    void SetInterstitialStartLevel(int level) { m_interstitialStartLevel = level; }

    void ShowRewardedVideo(const RewardedVideoPlaces& places, RewardedVideoCallback onStatus) override;
    void ShowInterstitial(std::string_view place, InterstitialCallback onStatus) override;
    int InterstitialStartLevel() const override { return m_interstitialStartLevel; }
    void LogDesignEvent(const DesignEvent& event) override;
    void Update(float dt) override;

    // The break on screen, if any (not while it is still loading).
    std::optional<Break> Showing() const;
    // The player closes the break on screen: a rewarded video that ran its length pays.
    void PlayerClose();

    const std::vector<RewardedVideoPlaces>& RewardedRequests() const { return m_rewardedRequests; }
    const std::vector<std::string>& InterstitialRequests() const { return m_interstitialRequests; }
    const std::vector<DesignEvent>& DesignEvents() const { return m_designEvents; }
    // Forgets the requests and design events recorded so far (a long run keeps its memory).
    void ClearRecords() {
        m_rewardedRequests.clear();
        m_interstitialRequests.clear();
        m_designEvents.clear();
    }

private:
    enum class Stage { Loading, OnScreen };
    struct Active {
        BreakKind kind;
        std::string place;
        SimulatedAd ad;
        RewardedVideoCallback onRewarded;
        InterstitialCallback onInterstitial;
        Stage stage = Stage::Loading;
        float elapsed = 0.0f;
        bool fresh = true;  // asked for since the last Update
    };
    struct Refusal {
        RewardedVideoCallback onRewarded;
        InterstitialCallback onInterstitial;
        RewardedVideoStatus rewardedStatus;
    };

    SimulatedAd Next(std::deque<SimulatedAd>& script, const SimulatedAd& fallback);
    void Finish(bool watched);
    void FailLoad();

    std::optional<Active> m_active;
    std::vector<Refusal> m_refusals;
    std::deque<SimulatedAd> m_rewardedScript;
    std::deque<SimulatedAd> m_interstitialScript;
    SimulatedAd m_defaultRewarded;
    SimulatedAd m_defaultInterstitial{AdFill::Filled, 0.0f, 0.3f, AdViewerChoice::WatchToEnd, 0.1f};
    int m_interstitialStartLevel = 3;
    bool m_closeRequested = false;

    std::vector<RewardedVideoPlaces> m_rewardedRequests;
    std::vector<std::string> m_interstitialRequests;
    std::vector<DesignEvent> m_designEvents;
    std::set<std::tuple<std::string, std::string, std::string>> m_seenDesignEvents;
};

}  // namespace platform

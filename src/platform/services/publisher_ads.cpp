/*
 * Gives the fixed upper-case names of the ad statuses.
 */
#include "platform/services/publisher_ads.h"

namespace platform {

const char* ToString(RewardedVideoStatus status) {
    switch (status) {
        case RewardedVideoStatus::NoNet:
            return "NONET";
        case RewardedVideoStatus::NoReady:
            return "NOREADY";
        case RewardedVideoStatus::Success:
            return "SUCCESS";
        case RewardedVideoStatus::Fail:
            return "FAIL";
        case RewardedVideoStatus::Cancel:
            return "CANCEL";
        case RewardedVideoStatus::Show:
            return "SHOW";
        case RewardedVideoStatus::Close:
            return "CLOSE";
    }
    // Reached only by a number cast to the enum that matches no enumerator. Without a default
    // case, compilers can warn when a new status lacks a name here.
    return "UNKNOWN";
}

const char* ToString(InterstitialStatus status) {
    switch (status) {
        case InterstitialStatus::Show:
            return "SHOW";
        case InterstitialStatus::Fail:
            return "FAIL";
        case InterstitialStatus::Close:
            return "CLOSE";
    }
    return "UNKNOWN";
}

}  // namespace platform

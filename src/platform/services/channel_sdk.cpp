/*
 * Simulates the channel calls in memory: each one appends its text to the call log, and the banner
 * and big native calls also update a visibility flag.
 */
#include "platform/services/channel_sdk.h"

#include "platform/core/format.h"

namespace platform {

void SimulatedChannelSdk::ShowBanner(std::string_view argument) {
    // Logged even when the banner is already up, so repeated calls stay countable.
    m_calls.push_back(Format("ShowBanner({0})", argument));
    m_bannerVisible = true;
}

void SimulatedChannelSdk::HideBanner() {
    m_calls.emplace_back("HideBanner");
    m_bannerVisible = false;
}

void SimulatedChannelSdk::ShowBigNative() {
    m_calls.emplace_back("ShowBigNative");
    // A channel without the big native format has nothing to show.
    m_bigNativeVisible = m_bigNativeEnabled;
}

void SimulatedChannelSdk::HideBigNative() {
    m_calls.emplace_back("HideBigNative");
    m_bigNativeVisible = false;
}

void SimulatedChannelSdk::OpenMoreGames() {
    m_calls.emplace_back("OpenMoreGames");
}

}  // namespace platform

#pragma once
// The publisher's channel calls: the banner, the big native advertisement, the channel the
// build was published on, and its page of more games. SimulatedChannelSdk keeps what is on
// screen as state (the interactive build can draw it) and records every call in order.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Channels the game treats specially.
inline constexpr std::string_view kChannel1005 = "1005";
inline constexpr std::string_view kChannel1007 = "1007";
inline constexpr std::string_view kChannel1008 = "1008";
// The banner argument every caller passes.
inline constexpr std::string_view kBannerDefault = "0";

class IChannelSdk {
public:
    virtual ~IChannelSdk() = default;
    virtual std::string ChannelName() const = 0;
    virtual void ShowBanner(std::string_view argument) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBigNativeEnabled() const = 0;
    virtual void ShowBigNative() = 0;
    virtual void HideBigNative() = 0;
    virtual void OpenMoreGames() = 0;
};

class SimulatedChannelSdk final : public IChannelSdk {
public:
    explicit SimulatedChannelSdk(std::string channelName = {}, bool bigNativeEnabled = false)
        : m_channel(std::move(channelName)), m_bigNativeEnabled(bigNativeEnabled) {}

    void SetChannelName(std::string name) { m_channel = std::move(name); }
    void SetBigNativeEnabled(bool enabled) { m_bigNativeEnabled = enabled; }

    std::string ChannelName() const override { return m_channel; }
    void ShowBanner(std::string_view argument) override;
    void HideBanner() override;
    bool IsBigNativeEnabled() const override { return m_bigNativeEnabled; }
    void ShowBigNative() override;
    void HideBigNative() override;
    void OpenMoreGames() override;

    bool BannerVisible() const { return m_bannerVisible; }
    bool BigNativeVisible() const { return m_bigNativeVisible; }
    // "ShowBanner(0)", "HideBanner", "ShowBigNative", "HideBigNative", "OpenMoreGames".
    const std::vector<std::string>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

private:
    std::string m_channel;
    bool m_bigNativeEnabled;
    bool m_bannerVisible = false;
    bool m_bigNativeVisible = false;
    std::vector<std::string> m_calls;
};

}  // namespace platform

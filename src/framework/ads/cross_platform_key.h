#pragma once
// An ad-network key or unit id that differs between the Android and the iOS build; held in
// an adapter's configuration.

#include <string>

namespace skrivo {

struct CrossPlatformKey {
    std::string m_androidKey;
    std::string m_iosKey;

    // The Android key on Android, the iOS key everywhere else.
    const std::string& GetKey() const {
#if defined(__ANDROID__)
        return m_androidKey;
#else
        return m_iosKey;
#endif
    }
};

}  // namespace skrivo

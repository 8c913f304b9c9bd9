#pragma once
// The ad-network identifiers an iOS build lists for install attribution.

#include <string>
#include <vector>

namespace skrivo {

class SkAdNetworkIdentifiers {
public:
    const std::vector<std::string>& Identifiers() const { return m_skAdNetworkIdentifiers; }

    std::vector<std::string> m_skAdNetworkIdentifiers;
};

}  // namespace skrivo

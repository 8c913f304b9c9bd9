#pragma once
// The country lookup: one GET to the geolocation service, whose answer becomes the shared
// GeoData of the run, with whether the country is in the European list and whether it is
// China. Bound once in the project container; nothing in the game reads the result yet, so
// its visible effect is the wait at start-up.
//
// Every request ends in its callback exactly once, on the main thread: with the answer read,
// or (not initialised) when no address is set, the request fails, the answer is not the
// expected JSON or larger than the cap, or no answer came within the time limit. A failure
// writes one log line.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "framework/geo/geo_data.h"
#include "framework/geo/ip_api_config.h"
#include "platform/assets/asset_loader.h"
#include "platform/scene/scheduler.h"
#include "platform/services/http.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class IpApiService : public std::enable_shared_from_this<IpApiService> {
public:
    using GeoDataCallback = std::function<void(const GeoData&)>;

    static constexpr std::array<std::string_view, 28> EUROPEAN_CONTRIES{
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE",
        "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB"};

    // Takes the platform::IHttpClient and the frame Scheduler, and the IpApiConfig when one is
    // bound; otherwise the settings are read from their asset through the AssetsProvider.
    void Inject(platform::Container& container);

    // Exact and case-sensitive: "de" is not European.
    static bool IsEuropeanUser(std::string_view countryCode);

    bool HasInternet() const { return m_http->HasInternet(); }
    void GeoDataRequest(GeoDataCallback callback);

    // The record of the last request (empty and not initialised before the first answer).
    const GeoData& CurrentGeoData() const { return m_geoData; }
    const IpApiConfig& Config() const { return *m_config; }

private:
    void Send(GeoDataCallback callback);
    void Finish(uint64_t request, const platform::HttpResponse* response);

    std::shared_ptr<platform::IHttpClient> m_http;
    std::shared_ptr<platform::Scheduler> m_scheduler;
    std::shared_ptr<IpApiConfig> m_config;
    platform::AssetHandle m_configAsset;
    bool m_configRead = false;

    GeoData m_geoData;
    GeoDataCallback m_callback;
    uint64_t m_request = 0;
    platform::ScheduleHandle m_timeLimit;
};

}  // namespace skrivo

/*
 * Runs the country lookup and keeps its outcome in m_geoData. GeoDataRequest makes sure the
 * settings have been read, then Send numbers the request, arms a time limit and asks the HTTP
 * client. A skipped lookup, an answer and an expired limit all end in Finish, where the request
 * number and the stored callback let just the first of them through.
 */
#include "framework/geo/ip_api_service.h"

#include <algorithm>

#include "framework/asset_provider/assets_provider.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "player_data/config_asset.h"

namespace skrivo {

void IpApiService::Inject(platform::Container& container) {
    m_http = container.Resolve<platform::IHttpClient>();
    m_scheduler = container.Resolve<platform::Scheduler>();
    m_config = container.TryResolve<IpApiConfig>();
    // A bound config wins, and the asset is then not loaded at all.
    if (m_config) {
        m_configRead = true;
        return;
    }
    m_config = std::make_shared<IpApiConfig>();
    m_configAsset = container.Resolve<AssetsProvider>()->LoadByName(IpApiConfig::kAssetName);
}

bool IpApiService::IsEuropeanUser(std::string_view countryCode) {
    return std::find(EUROPEAN_CONTRIES.begin(), EUROPEAN_CONTRIES.end(), countryCode) !=
           EUROPEAN_CONTRIES.end();
}

void IpApiService::GeoDataRequest(GeoDataCallback callback) {
    // Clears the earlier outcome, so CurrentGeoData shows no old country while this request runs.
    m_geoData = GeoData{};
    if (m_configRead) {
        Send(std::move(callback));
        return;
    }
    // The settings are read once, before the first request goes out.
    m_configAsset.OnCompleted(
        [this, callback = std::move(callback)](const platform::AssetHandle& done) mutable {
            // Requests made before the asset is ready each add a handler; the first one to run
            // reads the settings and releases the asset.
            if (!m_configRead) {
                m_configRead = true;
                const platform::Asset* asset = done.Get();
                // Without a usable asset the defaults stay, and their empty m_url makes Send skip
                // the lookup.
                if (asset != nullptr && asset->JsonValue() != nullptr) {
                    ReadConfigAsset(*asset->JsonValue(), *m_config, asset->Entry().path);
                }
                m_configAsset.Release();
            }
            Send(std::move(callback));
        });
}

void IpApiService::Send(GeoDataCallback callback) {
    const uint64_t request = ++m_request;
    // Stored before the address check, because Finish does nothing without a callback.
    m_callback = std::move(callback);
    if (m_config->m_url.empty()) {
        platform::Log::Info("Geo lookup skipped: no geolocation service address is set");
        Finish(request, nullptr);
        return;
    }
    platform::HttpRequest get;
    get.url = m_config->m_url;
    get.timeoutSeconds = m_config->TimeoutSeconds();
    get.maxBytes = m_config->MaxAnswerBytes();
    // The client keeps its own limit; this one also covers a client that never answers.
    m_timeLimit = m_scheduler->After(
        get.timeoutSeconds,
        [this, request] {
            platform::HttpResponse late;
            late.error = platform::HttpError::Timeout;
            late.message = "no answer within the time limit";
            Finish(request, &late);
        },
        platform::TimeKind::Real);
    // The answer may come after the service is gone (at shutdown): it is then dropped.
    std::weak_ptr<IpApiService> weak = weak_from_this();
    // The time limit is armed first, so a client that answers inside Get still finds it there to
    // cancel.
    m_http->Get(std::move(get), [weak, request](const platform::HttpResponse& response) {
        if (auto self = weak.lock()) {
            self->Finish(request, &response);
        }
    });
}

void IpApiService::Finish(uint64_t request, const platform::HttpResponse* response) {
    if (request != m_request || !m_callback) {
        return;  // answered already, or replaced by a newer request
    }
    m_timeLimit.Cancel();
    // Moved out and cleared before the call, so the callback may start a new request without its
    // own callback being overwritten or run twice.
    GeoDataCallback callback = std::move(m_callback);
    m_callback = nullptr;

    std::string why;
    std::optional<GeoData> answer;
    if (response != nullptr && response->Ok()) {
        answer = GeoData::FromJson(response->body, why);
    } else if (response != nullptr) {
        why = std::string(platform::ToString(response->error)) + ": " + response->message;
    }
    if (answer) {
        m_geoData = std::move(*answer);
        // "FR" sets InEu and "CN" sets InCn. An answer without "cc" leaves the code empty: both
        // flags are false, yet IsInited is true.
        m_geoData.InEu = IsEuropeanUser(m_geoData.CountryCode);
        m_geoData.InCn = m_geoData.CountryCode == "CN";
        m_geoData.IsInited = true;
    } else {
        // A null response means the lookup was skipped, which Send has already logged.
        if (response != nullptr) {
            platform::Log::Warning("Geo lookup failed ({0}); start-up goes on without the country", why);
        }
        m_geoData.InEu = false;
        m_geoData.InCn = false;
        m_geoData.IsInited = false;
    }
    callback(m_geoData);
}

}  // namespace skrivo

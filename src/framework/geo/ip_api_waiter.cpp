/*
 * Wraps the country lookup in a command for the start-up sequence and binds the service and its
 * waiter.
 */
#include "framework/geo/ip_api_waiter.h"

#include "platform/core/container.h"

namespace skrivo {

void IpApiWaiter::Inject(platform::Container& container) {
    m_actionCommandFactory = container.Resolve<ActionCommandFactory>();
    m_ipApiService = container.Resolve<IpApiService>();
}

std::shared_ptr<AbstractCommand> IpApiWaiter::GetWaiter() {
    // Capturing the shared pointer instead of this keeps the service alive for the command, even
    // without the waiter.
    std::shared_ptr<IpApiService> service = m_ipApiService;
    return m_actionCommandFactory->Create([service](std::function<void(bool)> complete) {
        if (!service->HasInternet()) {
            complete(true);
            return;
        }
        // Always true, because a false result would make the sequence drop the commands after this
        // one.
        service->GeoDataRequest([complete](const GeoData&) { complete(true); });
    });
}

void InstallGeo(platform::Container& container) {
    container.Bind<IpApiService>().AsSingle();
    container.Bind<IWaiter, IpApiWaiter>().To<IpApiWaiter>().AsSingle();
}

}  // namespace skrivo

#pragma once
// The start-up waiter of the country lookup: its command completes with true at once on a
// device without network, otherwise when the lookup has ended, whatever its outcome.

#include <memory>

#include "framework/commands/command.h"
#include "framework/commands/waiters.h"
#include "framework/geo/ip_api_service.h"

namespace skrivo {

class IpApiWaiter final : public Waiting {
public:
    // Takes the action-command factory and the IpApiService.
    void Inject(platform::Container& container);

    std::shared_ptr<AbstractCommand> GetWaiter() override;

private:
    std::shared_ptr<ActionCommandFactory> m_actionCommandFactory;
    std::shared_ptr<IpApiService> m_ipApiService;
};

// Binds IpApiService (single) and IpApiWaiter as an IWaiter. The container must hold the
// action-command factory, the platform::IHttpClient, the frame Scheduler and the
// AssetsProvider (or an IpApiConfig).
void InstallGeo(platform::Container& container);

}  // namespace skrivo

/*
 * Supplies a review service that counts and logs requests, and binds it as a single instance only
 * where the container resolves no IStoreReview yet.
 */
#include "meta_modules/rate_us/store_review.h"

#include "platform/core/container.h"
#include "platform/core/log.h"

namespace skrivo {

void LoggedStoreReview::RequestReview() {
    ++m_requests;
    platform::Log::Info("Store review requested (no store on this platform: nothing is shown)");
}

void BindStoreReview(platform::Container& container) {
    if (!container.TryResolve<IStoreReview>()) {
        container.Bind<IStoreReview, LoggedStoreReview>().To<LoggedStoreReview>().AsSingle();
    }
}

}  // namespace skrivo

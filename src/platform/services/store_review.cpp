/*
 * Counts each review request and reports it done before returning.
 */
#include "platform/services/store_review.h"

namespace platform {

void RecordingStoreReview::RequestReview(std::function<void()> onDone) {
    ++m_requests;
    if (onDone) onDone();
}

}  // namespace platform

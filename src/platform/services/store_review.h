#pragma once
// The store's in-app review prompt. On desktop and in tests nothing is shown and the request
// completes at once.

#include <functional>

namespace platform {

class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    virtual void RequestReview(std::function<void()> onDone) = 0;
};

class RecordingStoreReview final : public IStoreReview {
public:
    void RequestReview(std::function<void()> onDone) override;
    int RequestCount() const { return m_requests; }

private:
    int m_requests = 0;
};

}  // namespace platform

#pragma once
// The store's in-app review request, a platform service. The desktop, browser and headless
// builds have no store: LoggedStoreReview only writes that the request was made.

#include <memory>

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    // Starts the request; it completes on its own.
    virtual void RequestReview() = 0;
    // True where the store's prompt stays up until the module's panel closes it (Android);
    // elsewhere the module hides as soon as it has asked.
    virtual bool KeepsModuleShown() const { return false; }
};

class LoggedStoreReview final : public IStoreReview {
public:
    void RequestReview() override;
    int RequestsCount() const { return m_requests; }

private:
    int m_requests = 0;
};

// Binds LoggedStoreReview as IStoreReview unless a platform has bound its own.
void BindStoreReview(platform::Container& container);

}  // namespace skrivo

#pragma once
// A registered module that implements ILoadingWaiter keeps the start-up loading screen up while
// NeedWaitLoadingScreen answers true (the game-core module does, until the loading state has
// been left).

namespace skrivo {

class ILoadingWaiter {
public:
    virtual ~ILoadingWaiter() = default;
    virtual bool NeedWaitLoadingScreen() const = 0;
};

}  // namespace skrivo

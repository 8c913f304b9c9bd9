#include "platform/assets/asset_tasks.h"

namespace platform {

Task<AssetHandle> LoadTask(AssetHandle handle) {
    TaskCompletionSource<AssetHandle> source;
    auto task = source.GetTask();
    // The callback holds the handle, so the load is not dropped for want of a holder.
    handle.OnCompleted([source, handle](const AssetHandle& done) mutable { source.TrySetResult(done); });
    return task;
}

Task<AssetGroup> LoadTask(AssetGroup group) {
    TaskCompletionSource<AssetGroup> source;
    auto task = source.GetTask();
    group.OnCompleted([source, group](const AssetGroup& done) mutable { source.TrySetResult(done); });
    return task;
}

}  // namespace platform

#pragma once
// Asset loads as tasks, for code written as coroutines:
//
//   AssetHandle texts = co_await LoadTask(loader.LoadByName("Texts/en"));
//   if (const Asset* asset = texts.Get()) ...
//
// The task keeps the load alive until it completes and then yields the handle (failed or
// not), so the asset stays loaded while the caller holds it. A load that can never complete
// (its loader was destroyed) abandons the task, which drops whatever awaits it.

#include "platform/assets/asset_loader.h"
#include "platform/scene/task.h"

namespace platform {

Task<AssetHandle> LoadTask(AssetHandle handle);
Task<AssetGroup> LoadTask(AssetGroup group);

}  // namespace platform

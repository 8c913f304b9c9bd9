// A build for players (no DEV_MARKETING): the debug tools' installation is compiled to nothing,
// so no option is registered and no per-frame refresh runs. This test compiles the boot's
// installation file without the symbol.

#include <gtest/gtest.h>

#include "app/boot/debug_tools.h"
#include "platform/core/container.h"
#include "platform/scene/scheduler.h"

namespace skrivo {
namespace {

TEST(PlayersBuild, RegistersNoDebugOptionAndRunsNoRefresh) {
    platform::Container container;
    platform::Scheduler scheduler;
    EXPECT_EQ(InstallDebugTools(container, scheduler), nullptr);
    EXPECT_EQ(scheduler.PendingCount(), 0u);
}

}  // namespace
}  // namespace skrivo

/*
 * Awaits asset loads as coroutine tasks in a real World, whose scheduler carries the loader's
 * posted work into a later frame. Stepping the world finishes the load, which resumes the waiting
 * task. A load whose loader disappears leaves its task abandoned instead of waiting for ever.
 */
#include "platform/assets/asset_tasks.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/scene/world.h"
#include "platform/storage/temp_folder.h"

namespace platform {
namespace {

// The loader driven by a real World: work goes through the scheduler's next-frame queue.
class AssetTasksTest : public ::testing::Test {
protected:
    AssetTasksTest() {
        std::ofstream(m_temp.Path() / "en.json") << R"({"level": "Level {0}"})";
        AssetCatalog catalog;
        std::string error;
        EXPECT_TRUE(catalog.Add(AssetEntry{"", "Texts/en", "en.json", "json", {"Preload"}}, error)) << error;
        m_loader = std::make_unique<AssetLoader>(
            std::move(catalog), m_temp.Path(), [this](std::function<void()> work) {
                m_world.GetScheduler().NextFrame(std::move(work)).Detach();
            });
    }

    testing::TempFolder m_temp;
    World m_world;
    // Declared last so that it is destroyed first, while the world its posting function refers to
    // still exists.
    std::unique_ptr<AssetLoader> m_loader;
};

// The parameters are references, so the loader, counter and world must outlive the task. The local
// handle keeps the asset loaded while its text is copied into the result.
Task<std::string> ReadLevelText(AssetLoader& loader, int& resumedOnFrame, World& world) {
    AssetHandle handle = co_await LoadTask(loader.LoadByName("Texts/en"));
    resumedOnFrame = static_cast<int>(world.GetTime().FrameCount());
    const Asset* asset = handle.Get();
    co_return asset ? (*asset->JsonValue())["level"].get<std::string>() : std::string("failed");
}

TEST_F(AssetTasksTest, AwaitedLoadResumesOnALaterFrame) {
    int resumedOnFrame = 0;
    auto task = ReadLevelText(*m_loader, resumedOnFrame, m_world);
    EXPECT_FALSE(task.IsCompleted());
    m_world.StepFrames(3, 1.0f / 60.0f);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), "Level {0}");
    EXPECT_GE(resumedOnFrame, 1);

    // A label load as a task too; afterwards a load of a held asset answers inside the call.
    auto group = LoadTask(m_loader->LoadByLabel(PreloadLabel));
    m_world.StepFrames(2, 1.0f / 60.0f);
    ASSERT_TRUE(group.IsCompleted());
    EXPECT_EQ(group.GetResult().Handles().size(), 1u);
    // The finished group task still holds the asset, so this load needs no further frame.
    auto again = LoadTask(m_loader->LoadByName("Texts/en"));
    EXPECT_TRUE(again.IsCompleted());  // already loaded: answered inside the call
}

TEST_F(AssetTasksTest, LoadThatCanNeverCompleteAbandonsTheTask) {
    auto task = LoadTask(m_loader->LoadByName("Texts/en"));
    // Destroying the loader before any frame is stepped leaves the load with no way to answer.
    m_loader.reset();
    m_world.StepFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(task.IsAbandoned());
}

}  // namespace
}  // namespace platform

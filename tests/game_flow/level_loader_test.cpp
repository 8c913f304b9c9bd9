/*
 * Exercises the level loader without running the game flow: loading, showing, hiding and unloading
 * levels by id. Requests go to the loader, and a stepped frame lets a pending asset load finish
 * and its callbacks run. The results are read from the per-id resource loader's state, the number
 * of loaded assets, and static counters in a level class that takes the place of the usual one.
 * Several tests check whether an answer comes inside the call or only after a frame, so the
 * position of each frame step matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow_world.h"
#include "game_flow/level_loader.h"
#include "platform/core/log.h"

namespace skrivo {
namespace {

using testing::FlowWorld;

// Counts the level controller's calls; registered under the placeholder levels' "LevelInfo".
class CountingLevel : public LevelInfo {
public:
    // The counters are static because the level objects are created from templates by type name,
    // so a test has no instance to ask until one is shown.
    static inline int initializes = 0;
    static inline int deinitializes = 0;
    void Initialize(std::shared_ptr<LevelConfig> config) override {
        ++initializes;
        // The base class still does its work, so counting does not change how the level behaves.
        LevelInfo::Initialize(std::move(config));
    }
    void DeInitialize() override {
        ++deinitializes;
        LevelInfo::DeInitialize();
    }
};

class LevelLoaderTest : public ::testing::Test {
protected:
    LevelLoaderTest() {
        // Static counters outlive a fixture, so counts from an earlier test in the same process
        // would otherwise carry over.
        CountingLevel::initializes = 0;
        CountingLevel::deinitializes = 0;
        // The placeholder level templates name "LevelInfo": count its calls.
        m_scene.registry->Register<CountingLevel>("LevelInfo");
        loader = m_scene.levelLoader;
    }

    FlowWorld m_scene{false};
    // Points into the world above and is not owned here.
    LevelLoader* loader = nullptr;
};

TEST_F(LevelLoaderTest, TwoLoadsOfOneIdShareOneAssetLoadAndCallBackInOrder) {
    std::vector<int> calls;
    loader->Load("level_2_a", [&calls](LevelResourceLoader&) { calls.push_back(1); });
    loader->Load("level_2_a", [&calls](LevelResourceLoader&) { calls.push_back(2); });
    // Neither callback may run inside its call while the asset is still loading. Both wait and are
    // then answered in the order they were asked, from one loaded asset.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(loader->GetLevelResourceLoader("level_2_a")->CurState().Value(),
              LevelResourceLoader::State::Loading);

    m_scene.Frames(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(m_scene.loader->LoadedCount(), 1u);

    // Once loaded, a load answers inside the call.
    loader->Load("level_2_a", [&calls](LevelResourceLoader& l) {
        calls.push_back(3);
        EXPECT_TRUE(l.IsLoaded().Value());
    });
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST_F(LevelLoaderTest, ShowingTheShownLevelReusesItUnlessAskedToReshow) {
    std::vector<LevelInfo*> shown;
    auto collect = [&shown](LevelInfo* level) { shown.push_back(level); };
    // The last argument asks for a fresh level even if this one is already shown; false allows it
    // to be reused.
    loader->Show("level_1_a", collect, false);
    m_scene.Frames(1);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_NE(shown[0], nullptr);
    EXPECT_TRUE(loader->IsLevelShowed());
    EXPECT_EQ(loader->CurrentLevelId(), "level_1_a");
    EXPECT_TRUE(m_scene.levelRoot->IsActiveSelf());
    EXPECT_EQ(loader->CurrentLevelReactive().Value().Get(), shown[0]);

    loader->Show("level_1_a", collect, false);
    ASSERT_EQ(shown.size(), 2u) << "answered at once, from the loaded asset";
    EXPECT_EQ(shown[1], shown[0]);
    // The second show handed back the same object without initializing it again.
    EXPECT_EQ(CountingLevel::initializes, 1);

    // Taken while the old level still exists. The reference turns false once its object is
    // destroyed, where the raw pointer in the list would tell nothing.
    platform::Ref<LevelInfo> first(shown[0]);
    loader->Show("level_1_a", collect, true);
    // No frame was needed: the asset is still loaded, so the new level is created inside the call.
    // The old one is deinitialized once, and its destruction is checked a frame later.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[2], shown[0]);
    EXPECT_EQ(CountingLevel::initializes, 2);
    EXPECT_EQ(CountingLevel::deinitializes, 1);
    m_scene.Frames(1);
    EXPECT_FALSE(first) << "the old level object is destroyed";
}

TEST_F(LevelLoaderTest, ShowingAnotherLevelUnloadsTheOldOneFirst) {
    // Kept as a tracking reference, because the test has to ask about this level after it is gone.
    platform::Ref<LevelInfo> old;
    loader->Show(
        "level_2_a", [&old](LevelInfo* level) { old = platform::Ref<LevelInfo>(level); }, false);
    m_scene.Frames(1);
    ASSERT_TRUE(old);

    LevelInfo* next = nullptr;
    loader->Show(
        "level_2_b", [&next](LevelInfo* level) { next = level; }, false);
    m_scene.Frames(1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(CountingLevel::deinitializes, 1);
    EXPECT_FALSE(loader->HasLoader("level_2_a"));
    EXPECT_TRUE(loader->HasLoader("level_2_b"));
    EXPECT_EQ(loader->CurrentLevelId(), "level_2_b");
    EXPECT_EQ(m_scene.loader->LoadedCount(), 1u) << "the old level's asset is released";
    // Releasing the asset and destroying the level object are checked separately: the object gets
    // one more frame.
    m_scene.Frames(1);
    EXPECT_FALSE(old);
}

TEST_F(LevelLoaderTest, HidingTwiceHidesOnce) {
    // A null callback is allowed when the caller does not need the level.
    loader->Show("level_3_a", nullptr, false);
    m_scene.Frames(1);
    ASSERT_TRUE(loader->IsLevelShowed());
    EXPECT_TRUE(loader->TryHideCurrentLevel());
    // The second call reports that there was nothing to hide, and the count below stays at one
    // deinitialization.
    EXPECT_FALSE(loader->TryHideCurrentLevel());
    EXPECT_FALSE(m_scene.levelRoot->IsActiveSelf());
    EXPECT_EQ(loader->CurrentLevelId(), "level_3_a") << "hidden, not unloaded";
    EXPECT_EQ(CountingLevel::deinitializes, 1);
}

TEST_F(LevelLoaderTest, UnloadDuringALoadRunsAfterItAndForgetsTheId) {
    int loaded = 0;
    int unloaded = 0;
    loader->Load("level_2_c", [&loaded](LevelResourceLoader&) { ++loaded; });
    // Fetched before the unload and held here, because the loader forgets the id once the unload
    // is done.
    auto resource = loader->GetLevelResourceLoader("level_2_c");
    loader->TryUnload("level_2_c", [&unloaded](LevelResourceLoader* l) {
        ++unloaded;
        EXPECT_EQ(l->CurState().Value(), LevelResourceLoader::State::None);
    });
    // The state changes at once, but the unload callback waits for the load in progress to end.
    EXPECT_EQ(resource->CurState().Value(), LevelResourceLoader::State::Unloading);
    EXPECT_EQ(unloaded, 0);

    // A load asked for meanwhile waits for the unload and then loads afresh.
    int reloaded = 0;
    // This goes to the held resource loader and not through the level loader, so the request
    // reaches the object that is being unloaded.
    resource->Load([&reloaded](LevelResourceLoader& l) {
        ++reloaded;
        EXPECT_TRUE(l.IsLoaded().Value());
    });

    m_scene.Frames(1);
    // The first caller still gets its answer although an unload was already requested; only then
    // is the asset dropped. The later load has not been answered by this point.
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(unloaded, 1);
    EXPECT_FALSE(resource->IsLoaded().Value());
    EXPECT_EQ(resource->Asset(), nullptr);
    EXPECT_FALSE(loader->HasLoader("level_2_c"));
    EXPECT_EQ(m_scene.loader->LoadedCount(), 0u);
    EXPECT_EQ(reloaded, 0);

    // The wait is on real time: step past it.
    for (int i = 0; i < 10 && reloaded == 0; ++i) m_scene.world.Step(LevelResourceLoader::UnloadPollSeconds);
    EXPECT_EQ(reloaded, 1);
}

TEST_F(LevelLoaderTest, AnUnknownLevelIdFailsWithoutLeavingCallersWaiting) {
    platform::LogCapture log;
    bool answered = false;
    loader->Load("no_such_level", [&answered](LevelResourceLoader& l) {
        answered = true;
        EXPECT_FALSE(l.IsLoaded().Value());
    });
    // The failure is answered inside the call, with a resource loader that is not loaded. A caller
    // learns of it from that flag, not from a missing callback.
    EXPECT_TRUE(answered);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Level id 'no_such_level' is not listed in the level assets"));

    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);

    bool answeredShow = false;
    loader->Show(
        "no_such_level",
        [&answeredShow](LevelInfo* level) {
            answeredShow = true;
            // Show reports the same failure as a null level, so its callers must check for null.
            EXPECT_EQ(level, nullptr);
        },
        false);
    m_scene.Frames(1);
    EXPECT_TRUE(answeredShow);
    EXPECT_FALSE(loader->IsLevelShowed());
    // The state is back at None and not stuck in Loading.
    EXPECT_EQ(loader->GetLevelResourceLoader("no_such_level")->CurState().Value(),
              LevelResourceLoader::State::None);
}

}  // namespace
}  // namespace skrivo

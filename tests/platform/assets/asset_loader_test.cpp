/*
 * Exercises the asset loader against a real temporary folder and a hand-filled catalogue, with a
 * simple queue in place of the frame loop. The loader posts its work through the function it was
 * given, so a test can look at a handle while the load is pending, run the queue, and look again.
 * The fixture owns the folder, catalogue, queue and read counter, and its loaders refer back to
 * them, so no loader may be used after the fixture is gone. Where a test checks messages, the log
 * capture has to exist before the call that logs.
 */
#include "platform/assets/asset_loader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/storage/temp_folder.h"

namespace platform {
namespace {

using testing::TempFolder;

constexpr const char* TextsKey = "1581ea9d10e5ec81fba142afe0dda051";

// Stands in for the frame loop: work posted during a frame runs in the next one.
class Frames {
public:
    // The returned function holds a plain pointer to this object, so it must stay where it is for
    // as long as a loader may still post.
    AssetLoader::PostNextFrame Poster() {
        return [this](std::function<void()> work) { m_work.push_back(std::move(work)); };
    }
    void Run() {
        // The queue is moved aside before it runs, so an item that posts more work adds to the
        // fresh m_work. That work waits for the next Run, and the push_back cannot disturb the
        // loop below.
        auto work = std::move(m_work);
        // A moved-from vector is valid but its contents are not specified; clearing it makes sure
        // no item runs twice.
        m_work.clear();
        for (auto& item : work) item();
    }
    size_t Pending() const { return m_work.size(); }

private:
    std::vector<std::function<void()>> m_work;
};

// GoogleTest builds a new fixture object for each test, so the files are written afresh and
// m_reads starts at 0.
class AssetLoaderTest : public ::testing::Test {
protected:
    AssetLoaderTest() {
        Write("assets/texts/en.json", R"({"level": "Level {0}"})");
        Write("assets/texts/broken.json", R"({"level": )");
        // The explicit length of 10 keeps the two zero bytes and what follows them. Built from the
        // bare literal, the string would stop after the 4 bytes of "RIFF".
        Write("assets/sounds/click.wav", std::string("RIFF\0\0WAVE", 10));
        Write("assets/counted.txt", "counted");
        Write("outside/secret.json", R"({"secret": true})");
        // "link/secret.json" looks as if it lies below the assets folder but resolves to its
        // sibling "outside". The alias made next is also a link, yet its target stays inside.
        std::filesystem::create_directory_symlink(m_temp.Path() / "outside",
                                                  m_temp.Path() / "assets" / "link");
        std::filesystem::create_symlink(m_temp.Path() / "assets" / "texts" / "en.json",
                                        m_temp.Path() / "assets" / "alias.json");

        std::string error;
        auto add = [&](const char* key, const char* name, const char* path, const char* type,
                       std::vector<std::string> labels) {
            EXPECT_TRUE(m_catalog.Add(AssetEntry{key, name, path, type, std::move(labels)}, error)) << error;
        };
        // The order of these calls matters to the label test, which expects "Texts/en" before
        // "Sounds/click" in the "Preload" group.
        add(TextsKey, "Texts/en", "texts/en.json", "json", {"Preload"});
        add("", "Texts/broken", "texts/broken.json", "json", {"Broken"});
        add("ffffffffffffffffffffffffffffffff", "Sounds/click", "sounds/click.wav", "audio", {"Preload"});
        add("", "Counted", "counted.txt", "counted", {});
        add("", "Escape", "link/secret.json", "json", {});
        add("", "Alias", "alias.json", "json", {});
        // No file is written for this entry, so adding it succeeds and only loading it fails. With
        // "Texts/broken" it gives the "Broken" label two members that fail for different reasons.
        add("", "Missing", "nowhere.json", "json", {"Broken"});
    }

    // Binary mode keeps the bytes unchanged on platforms that translate line ends. The stream is a
    // temporary that closes at the end of its statement, so the file is complete on return.
    void Write(const std::string& relative, const std::string& bytes) {
        auto path = m_temp.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::unique_ptr<AssetLoader> MakeLoader() {
        auto loader = std::make_unique<AssetLoader>(m_catalog, m_temp.Path() / "assets", m_frames.Poster());
        // Counts how often the file behind "Counted" is really read.
        loader->RegisterType("counted", AssetType{false, [this](Asset& asset, std::string&) {
                                                      ++m_reads;
                                                      // The stored number is that of the read which
                                                      // produced it, so the object itself shows whether it
                                                      // came from the first read or a later one.
                                                      asset.SetObject(std::make_shared<int>(m_reads));
                                                      return true;
                                                  }});
        return loader;
    }

    TempFolder m_temp;
    AssetCatalog m_catalog;
    Frames m_frames;
    int m_reads = 0;
};

TEST_F(AssetLoaderTest, LoadByKeyCompletesOnALaterFrameWithBytesAndJson) {
    auto loader = MakeLoader();
    bool completed = false;
    // These are the digits of TextsKey in capitals, so the lookup has to ignore case.
    auto handle = loader->LoadByKey("1581EA9D10E5EC81FBA142AFE0DDA051");
    handle.OnCompleted([&](const AssetHandle& done) {
        completed = true;
        EXPECT_EQ(done, handle);
    });
    EXPECT_EQ(handle.Status(), AssetStatus::Loading);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_FALSE(completed);

    m_frames.Run();
    EXPECT_TRUE(completed);
    ASSERT_EQ(handle.Status(), AssetStatus::Loaded);
    const Asset* asset = handle.Get();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Text(), R"({"level": "Level {0}"})");
    ASSERT_NE(asset->JsonValue(), nullptr);
    EXPECT_EQ((*asset->JsonValue())["level"], "Level {0}");
    EXPECT_EQ(asset->Entry().name, "Texts/en");
}

// No decoder is registered for "audio" here, so the load succeeds with the raw bytes and no JSON
// value. Comparing all 10 bytes would catch a copy that stops at the first zero.
TEST_F(AssetLoaderTest, LoadByNameKeepsBytesOfTypesWithoutDecoder) {
    auto loader = MakeLoader();
    auto handle = loader->LoadByName("Sounds/click");
    m_frames.Run();
    ASSERT_NE(handle.Get(), nullptr);
    EXPECT_EQ(handle.Get()->Bytes(), std::string("RIFF\0\0WAVE", 10));
    EXPECT_EQ(handle.Get()->JsonValue(), nullptr);
}

TEST_F(AssetLoaderTest, TwoLoadsOfOneAssetShareOneReadAndRunCallbacksInOrder) {
    auto loader = MakeLoader();
    std::vector<int> order;
    // Both loads are requested before the queue runs, so the second joins a pending load rather
    // than finding a finished one. The callbacks sit on different handles and still run in the
    // order they were added.
    auto first = loader->LoadByName("Counted");
    auto second = loader->LoadByName("Counted");
    first.OnCompleted([&](const AssetHandle&) { order.push_back(1); });
    second.OnCompleted([&](const AssetHandle&) { order.push_back(2); });
    m_frames.Run();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(m_reads, 1);
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(*first.Get()->Object<int>(), 1);
    // The object was stored as an int, and asking for another type gives null instead of a
    // reinterpreted value.
    EXPECT_EQ(first.Get()->Object<float>(), nullptr);

    // Loaded already: the answer comes inside the call.
    bool now = false;
    // The first two handles still hold the asset, so this load posts no work and its callback runs
    // inside OnCompleted.
    auto third = loader->LoadByName("Counted");
    EXPECT_EQ(third.Status(), AssetStatus::Loaded);
    third.OnCompleted([&](const AssetHandle&) { now = true; });
    EXPECT_TRUE(now);
    EXPECT_EQ(m_frames.Pending(), 0u);
    EXPECT_EQ(m_reads, 1);
}

TEST_F(AssetLoaderTest, ReleasingTheLastHandleFreesTheAsset) {
    auto loader = MakeLoader();
    auto first = loader->LoadByName("Counted");
    auto copy = first;
    m_frames.Run();
    EXPECT_EQ(loader->LoadedCount(), 1u);
    // Releasing one handle empties that handle only; the asset goes when the count of holders
    // reaches zero.
    first.Release();
    EXPECT_EQ(loader->LoadedCount(), 1u);  // the copy still holds it
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(first.Status(), AssetStatus::Empty);
    copy.Release();
    EXPECT_EQ(loader->LoadedCount(), 0u);

    // The asset was freed, so the load starts over: it is pending again and the decoder runs a
    // second time.
    auto again = loader->LoadByName("Counted");
    EXPECT_EQ(again.Status(), AssetStatus::Loading);
    m_frames.Run();
    EXPECT_EQ(m_reads, 2);
}

TEST_F(AssetLoaderTest, ReleaseDuringTheLoadDropsItUnread) {
    auto loader = MakeLoader();
    bool called = false;
    auto handle = loader->LoadByName("Counted");
    handle.OnCompleted([&](const AssetHandle&) { called = true; });
    // The work is already queued at this point. When it runs it finds the load dropped, so it
    // neither reads the file nor calls back.
    handle.Release();
    m_frames.Run();
    EXPECT_FALSE(called);
    EXPECT_EQ(m_reads, 0);
    EXPECT_EQ(loader->LoadedCount(), 0u);

    // A new load after the release starts afresh and completes.
    auto again = loader->LoadByName("Counted");
    m_frames.Run();
    EXPECT_EQ(again.Status(), AssetStatus::Loaded);
    EXPECT_EQ(m_reads, 1);
}

TEST_F(AssetLoaderTest, UnknownAddressIsLoggedAndFailsOnALaterFrame) {
    auto loader = MakeLoader();
    for (bool byKey : {true, false}) {
        // A new capture for each pass lets both passes expect exactly one error.
        LogCapture log;
        bool failed = false;
        auto handle =
            byKey ? loader->LoadByKey("00000000000000000000000000000000") : loader->LoadByName("Nope");
        // The error is logged inside the load call, but the handle reports the failure only after
        // the queue has run, so a callback added after the call still gets it.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(
            log.ContainsSubstring(LogLevel::Error, byKey ? "00000000000000000000000000000000" : "'Nope'"));
        handle.OnCompleted([&](const AssetHandle& done) { failed = done.Status() == AssetStatus::Failed; });
        EXPECT_FALSE(failed);
        m_frames.Run();
        EXPECT_TRUE(failed);
        EXPECT_EQ(handle.Get(), nullptr);
        EXPECT_FALSE(handle.Error().empty());
    }
}

TEST_F(AssetLoaderTest, BadFilesFailWithTheReasonLogged) {
    struct Case {
        const char* name;
        const char* reason;
    };
    auto loader = MakeLoader();
    // Each case fails at a different point: parsing, finding the file, and the folder check. The
    // file behind "Escape" exists and holds valid JSON, so only its location can make it fail.
    for (const Case& test : {Case{"Texts/broken", "invalid JSON"}, Case{"Missing", "missing"},
                             Case{"Escape", "outside the assets folder"}}) {
        LogCapture log;
        auto handle = loader->LoadByName(test.name);
        m_frames.Run();
        EXPECT_EQ(handle.Status(), AssetStatus::Failed) << test.name;
        EXPECT_EQ(handle.Get(), nullptr) << test.name;
        // This check is fatal because the messages below index the first log entry, which needs at
        // least one to exist.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << test.name;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, test.name)) << log.Entries()[0].line;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, test.reason)) << log.Entries()[0].line;
    }
    // A link that stays inside the folder is an ordinary file.
    auto alias = loader->LoadByName("Alias");
    m_frames.Run();
    EXPECT_EQ(alias.Status(), AssetStatus::Loaded);
}

TEST_F(AssetLoaderTest, DecoderFailureFailsTheLoad) {
    auto loader = MakeLoader();
    // The decoder's error text becomes the handle's error word for word, while the log line also
    // names the asset.
    loader->RegisterType("audio", AssetType{false, [](Asset&, std::string& error) {
                                                error = "no 'fmt ' chunk";
                                                return false;
                                            }});
    LogCapture log;
    auto handle = loader->LoadByName("Sounds/click");
    m_frames.Run();
    EXPECT_EQ(handle.Status(), AssetStatus::Failed);
    EXPECT_EQ(handle.Error(), "no 'fmt ' chunk");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Sounds/click"));
}

TEST_F(AssetLoaderTest, LabelLoadCompletesOnALaterFrameWithEveryMember) {
    auto loader = MakeLoader();
    int completions = 0;
    auto group = loader->LoadByLabel("Preload");
    group.OnCompleted([&](const AssetGroup& done) {
        ++completions;
        EXPECT_EQ(done.FailedCount(), 0u);
    });
    EXPECT_FALSE(group.IsDone());
    m_frames.Run();
    EXPECT_EQ(completions, 1);
    // Stops the test before the indexing below if the group has the wrong size.
    ASSERT_EQ(group.Handles().size(), 2u);
    EXPECT_EQ(group.Handles()[0].Get()->Entry().name, "Texts/en");
    EXPECT_EQ(group.Handles()[1].Get()->Entry().name, "Sounds/click");

    // Everything is loaded already, yet the group still answers on a later frame; the
    // preload's handles keep the assets in memory for later loads.
    auto again = loader->LoadByLabel("Preload");
    EXPECT_FALSE(again.IsDone());
    m_frames.Run();
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(loader->LoadByKey(TextsKey).Status(), AssetStatus::Loaded);
}

TEST_F(AssetLoaderTest, LabelLoadCountsFailuresAndAnEmptyLabelStillCompletes) {
    auto loader = MakeLoader();
    LogCapture log;
    auto broken = loader->LoadByLabel("Broken");
    // A label nobody uses gives an empty group, not an error: the two errors counted below are
    // those of "Broken". An unknown key or name, by contrast, is logged and fails.
    auto none = loader->LoadByLabel("NoSuchLabel");
    bool noneDone = false;
    none.OnCompleted([&](const AssetGroup&) { noneDone = true; });
    EXPECT_FALSE(noneDone);
    m_frames.Run();
    EXPECT_TRUE(broken.IsDone());
    EXPECT_EQ(broken.FailedCount(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(noneDone);
    EXPECT_TRUE(none.Handles().empty());
}

TEST_F(AssetLoaderTest, LoadsPendingWhenTheLoaderGoesAreDropped) {
    bool called = false;
    // Declared outside the block so that it outlives the loader. The queued work also survives and
    // runs after the loader is destroyed, so it must not touch it; the handle ends as Failed
    // without its callback being called.
    AssetHandle handle;
    {
        auto loader = MakeLoader();
        handle = loader->LoadByName("Counted");
        handle.OnCompleted([&](const AssetHandle&) { called = true; });
    }
    m_frames.Run();
    EXPECT_FALSE(called);
    EXPECT_EQ(handle.Status(), AssetStatus::Failed);
    EXPECT_EQ(m_reads, 0);
}

TEST_F(AssetLoaderTest, MissingAssetsFolderFailsEveryLoad) {
    AssetLoader loader(m_catalog, m_temp.Path() / "no-such-folder", m_frames.Poster());
    // The capture starts after the loader is built, so the message has to come from the load and
    // not from the constructor.
    LogCapture log;
    auto handle = loader.LoadByKey(TextsKey);
    m_frames.Run();
    EXPECT_EQ(handle.Status(), AssetStatus::Failed);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "does not exist"));
}

}  // namespace
}  // namespace platform

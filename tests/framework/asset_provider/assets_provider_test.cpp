/*
 * Drives asset loading by reference, by name and by label against real files in a temporary
 * folder. The fixture writes the files and fills a catalog, and each test builds a loader from
 * that catalog or from an empty one. The loader posts its deferred work to a hand-run frame queue,
 * so a test decides when a load finishes and can check what happened before and after. A counter
 * of audio reads shows whether a file was read again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/asset_provider/asset_reference.h"
#include "framework/asset_provider/asset_types.h"
#include "framework/asset_provider/assets_provider.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/storage/temp_folder.h"  // tests/ helper
#include "platform/templates/component_registry.h"

namespace skrivo {
namespace {

constexpr const char* SoundKey = "0123456789abcdef0123456789abcdef";
constexpr const char* BeaconKey = "fedcba9876543210fedcba9876543210";

// Its power starts at 0 and the template sets 7, so reading 7 from an instance proves that the
// template's value was applied.
class Beacon : public platform::Component {
public:
    static void Describe(platform::FieldList<Beacon>& fields) { fields.Add("m_power", &Beacon::m_power); }
    int Power() const { return m_power; }

private:
    int m_power = 0;
};

// Work posted during one "frame" runs in the next call to Run.
class Frames {
public:
    // The returned function keeps a pointer to this object, so the object must stay in place and
    // outlive every loader that received it.
    platform::AssetLoader::PostNextFrame Poster() {
        return [this](std::function<void()> work) { m_work.push_back(std::move(work)); };
    }
    void Run() {
        // The queue is moved out before anything runs. An item that posts more work then adds to
        // the emptied member, where it waits for the next call; looping over the member itself
        // would break when push_back reallocates it.
        auto work = std::move(m_work);
        m_work.clear();
        for (auto& item : work) item();
    }

private:
    std::vector<std::function<void()>> m_work;
};

class AssetsProviderTest : public ::testing::Test {
protected:
    AssetsProviderTest() {
        Write("sounds/click.snd", "click");
        Write("texts/en.json", R"({"level": "Level {0}"})");
        Write("data/blob.bin", "blob");
        Write(
            "templates/beacon.json",
            R"({"objects": [{"id": "root", "name": "Beacon", "components": [{"type": "Beacon", "m_power": 7}]}]})");
        std::string error;
        // A rejected entry is recorded as a failure with the catalog's error text, and the
        // remaining entries are still added.
        auto add = [&](const char* key, const char* name, const char* path, const char* type,
                       std::vector<std::string> labels) {
            EXPECT_TRUE(m_catalog.Add(platform::AssetEntry{key, name, path, type, std::move(labels)}, error))
                << error;
        };
        add(SoundKey, "Sounds/click", "sounds/click.snd", "audio", {});
        add("", "Texts/en", "texts/en.json", "json", {"Preload"});
        add("", "Data/blob", "data/blob.bin", "bytes", {"Preload"});
        // No file is written for this entry, which makes it the single failure the preload test
        // expects.
        add("", "Texts/missing", "texts/missing.json", "json", {"Preload"});
        add(BeaconKey, "Templates/beacon", "templates/beacon.json", "template", {});
    }

    void Write(const std::string& relative, const std::string& bytes) {
        auto path = m_temp.Path() / relative;
        // An output stream creates no folders, so the parent has to exist first. The temporary
        // stream closes at the end of its statement, leaving the bytes on disk before the next
        // step.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // The loader keeps pointers into the fixture, through the frame queue and the audio reader, so
    // it must not outlive the test.
    std::shared_ptr<platform::AssetLoader> MakeLoader(platform::AssetCatalog catalog) {
        auto loader =
            std::make_shared<platform::AssetLoader>(std::move(catalog), m_temp.Path(), m_frames.Poster());
        loader->RegisterType("audio",
                             platform::AssetType{false, [this](platform::Asset& asset, std::string&) {
                                                     // The object holds the read count: 1 after the first
                                                     // read, 2 if the file were read again. A test can
                                                     // therefore tell from the value which read it got.
                                                     ++m_soundReads;
                                                     asset.SetObject(std::make_shared<int>(m_soundReads));
                                                     return true;
                                                 }});
        RegisterTemplateAssetType(*loader);
        return loader;
    }

    platform::testing::TempFolder m_temp;
    platform::AssetCatalog m_catalog;
    Frames m_frames;
    int m_soundReads = 0;
};

TEST_F(AssetsProviderTest, OneReferenceLoadsOnceForTwoRequestsInOneFrame) {
    AssetsProvider provider(MakeLoader(m_catalog));
    AssetReference reference{std::string(SoundKey)};
    std::vector<platform::AssetHandle> received;
    auto collect = [&received](const platform::AssetHandle& handle) { received.push_back(handle); };

    AssetRefLoadExtension::TryLoadOrCallback(reference, provider, collect);
    AssetRefLoadExtension::TryLoadOrCallback(reference, provider, collect);
    // Neither request is answered inside its call; both wait for the frame that follows.
    EXPECT_TRUE(received.empty());

    m_frames.Run();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], received[1]);
    EXPECT_EQ(received[0], reference.OperationHandle());
    EXPECT_EQ(m_soundReads, 1);
    EXPECT_EQ(received[0].Status(), platform::AssetStatus::Loaded);
}

TEST_F(AssetsProviderTest, ALoadedReferenceAnswersInsideTheCall) {
    AssetsProvider provider(MakeLoader(m_catalog));
    AssetReferenceT<int> reference{std::string(SoundKey)};
    // The callback is empty because this call is only there to bring the reference to its loaded
    // state.
    AssetRefLoadExtension::TryLoadOrCallback(reference, provider, [](const platform::AssetHandle&) {});
    m_frames.Run();

    bool answered = false;
    // The queue is not run after this call, so the flag can only be set from within the call
    // itself.
    AssetRefLoadExtension::TryLoadOrCallback(reference, provider,
                                             [&answered](const platform::AssetHandle&) { answered = true; });
    EXPECT_TRUE(answered);
    ASSERT_NE(reference.Asset(), nullptr);
    EXPECT_EQ(*reference.Asset(), 1);
    EXPECT_EQ(m_soundReads, 1);
}

TEST_F(AssetsProviderTest, AnUnknownReferenceStillCallsBack) {
    platform::LogCapture log;
    AssetsProvider provider(MakeLoader(m_catalog));
    AssetReference reference{std::string("00000000000000000000000000000000")};
    // Starts at a value other than the expected one, so reading Failed proves that the callback
    // ran.
    platform::AssetStatus status = platform::AssetStatus::Empty;
    AssetRefLoadExtension::TryLoadOrCallback(
        reference, provider, [&status](const platform::AssetHandle& handle) { status = handle.Status(); });
    m_frames.Run();
    EXPECT_EQ(status, platform::AssetStatus::Failed);
}

TEST_F(AssetsProviderTest, PreloadWithoutLabelledAssetsCompletesAtOnce) {
    AssetsProvider provider(MakeLoader(platform::AssetCatalog{}));
    int completed = 0;
    // The handler is attached before the preload starts, because with nothing to load the event is
    // raised inside PreloadAssets and a later handler would miss it.
    provider.LoadCompleted += [&completed] { ++completed; };
    provider.PreloadAssets();
    EXPECT_EQ(completed, 1);
}

TEST_F(AssetsProviderTest, PreloadLoadsLabelledTypesKeepsThemAndCompletesDespiteFailures) {
    platform::LogCapture log;
    auto loader = MakeLoader(m_catalog);
    AssetsProvider provider(loader);
    int completed = 0;
    provider.LoadCompleted += [&completed] { ++completed; };

    provider.PreloadAssets();
    EXPECT_EQ(completed, 0);
    m_frames.Run();

    // Three entries carry the label, yet completion is reported once for the whole batch and not
    // once per asset.
    EXPECT_EQ(completed, 1);
    // The text stays loaded (the bytes asset is not a preloadable type); the missing file failed.
    EXPECT_EQ(loader->LoadedCount(), 1u);
    // No frame runs between the request and the check, so a finished handle means the preload's
    // result was still held.
    EXPECT_TRUE(provider.LoadByName("Texts/en").IsDone()) << "answered from the held load";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Preload finished with 1 failed asset(s)"));
}

TEST_F(AssetsProviderTest, ComponentReferenceInstantiatesItsTemplateAndReleasesTheInstance) {
    AssetsProvider provider(MakeLoader(m_catalog));
    ComponentReference<Beacon> reference{std::string(BeaconKey)};
    reference.LoadAssetAsync(provider);
    // The template must be loaded before Instantiate is called, hence the frame and the null check
    // on the asset.
    m_frames.Run();
    ASSERT_NE(reference.Asset(), nullptr);

    platform::World world;
    platform::Container container;
    platform::ComponentRegistry registry;
    // The registered name has to equal the "type" text in the template's JSON, which is how the
    // component is found.
    registry.Register<Beacon>("Beacon");
    platform::TemplateInstantiator instantiator(registry);
    Beacon* beacon = reference.Instantiate(instantiator, world, container);
    ASSERT_NE(beacon, nullptr);
    EXPECT_EQ(beacon->Power(), 7);

    // A tracking reference is taken while the component exists, since the raw pointer must not be
    // used once the instance is gone.
    platform::Ref<Beacon> alive(beacon);
    ComponentReference<Beacon>::ReleaseInstance(beacon);
    // The reference is checked after a world step, so the test does not depend on the instance
    // vanishing within the release call.
    world.Step(0.02f);
    EXPECT_FALSE(alive);
}

// A well-formed key comes back unchanged, while malformed text and a default reference both give
// no value. Nothing is loaded, so no fixture is needed.
TEST(PanelAssetReference, ItsPanelIdIsAValidKeyOrNothing) {
    EXPECT_EQ(PanelAssetReference{std::string("d4876a922262b4097803be66e6f555fa")}.PanelId(),
              std::optional<std::string>("d4876a922262b4097803be66e6f555fa"));
    EXPECT_EQ(PanelAssetReference{std::string("not-a-key")}.PanelId(), std::nullopt);
    EXPECT_EQ(PanelAssetReference{}.PanelId(), std::nullopt);
}

}  // namespace
}  // namespace skrivo

// The language the game starts in: the device language when the game has texts for it (or for
// its base language), else English; the loading controller applies it as it starts, and sets
// the window's frame pacing.

#include <gtest/gtest.h>

#include "../modules/modules_world.h"
#include "framework/loading/frame_pacing.h"
#include "framework/loading/loading_controller.h"
#include "framework/loading/start_language.h"
#include "platform/services/localization.h"

namespace skrivo {
namespace {

TEST(StartLanguage, TheDeviceLanguageOrItsBaseWhenSupportedElseEnglish) {
    const std::vector<std::string> supported = {"en", "de", "pt-br", "fr"};
    const struct {
        const char* device;
        const char* expected;
    } cases[] = {
        {"de", "de"},        // supported as it is
        {"de-AT", "de"},     // the base language answers for a region
        {"pt_BR", "pt-br"},  // a locale spelling of a supported regional language
        {"pt-PT", "en"},     // another region of it is not the same language
        {"FR", "fr"},        // case does not matter
        {"ja", "en"},        // unsupported
        {"", "en"},          // unknown device language
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseStartLanguage(c.device, supported), c.expected) << "device '" << c.device << "'";
    }
    EXPECT_EQ(ChooseStartLanguage("de", {}), "en") << "a game without texts still names English";
}

std::shared_ptr<platform::Localization> TextsFor(const char* device) {
    auto texts = std::make_shared<platform::Localization>(device);
    texts->AddTable("en", R"({"Play": "Play"})", "en.json");
    texts->AddTable("de", R"({"Play": "Spielen"})", "de.json");
    return texts;
}

TEST(StartLanguage, TheLoadingControllerStartsTheTextsInTheChosenLanguage) {
    for (const auto& [device, expected] : {std::pair{"de-CH", "Spielen"}, std::pair{"it", "Play"}}) {
        testing::ModulesWorld run;
        auto texts = TextsFor(device);
        ASSERT_TRUE(texts->SetLanguage("en"));
        run.container->Bind<platform::ILocalization>().FromInstance(texts);
        run.Install();
        platform::GameObject* root = run.world->CreateGameObject("Bootstrap");
        root->SetActive(false);
        LoadingController* controller = root->AddComponent<LoadingController>();
        controller->SetUseHalvexLoadings(false);
        run.container->Inject(*controller);
        root->SetActive(true);
        run.Step();
        EXPECT_EQ(texts->Translate("Play"), expected) << "device '" << device << "'";
    }
}

struct RecordedPacing final : IFramePacing {
    void SetVSync(bool on) override { vsync = on; }
    void SetTargetFrameRate(int framesPerSecond) override { frameRate = framesPerSecond; }
    bool vsync = true;
    int frameRate = 0;
};

TEST(StartFramePacing, TheLoadingControllerTurnsVSyncOffAndPacesAtSixty) {
    testing::ModulesWorld run;
    auto pacing = std::make_shared<RecordedPacing>();
    run.container->Bind<IFramePacing>().FromInstance(pacing);
    run.Install();
    platform::GameObject* root = run.world->CreateGameObject("Bootstrap");
    root->SetActive(false);
    LoadingController* controller = root->AddComponent<LoadingController>();
    controller->SetUseHalvexLoadings(false);
    run.container->Inject(*controller);
    root->SetActive(true);
    run.Step();
    EXPECT_FALSE(pacing->vsync);
    EXPECT_EQ(pacing->frameRate, 60);
}

}  // namespace
}  // namespace skrivo

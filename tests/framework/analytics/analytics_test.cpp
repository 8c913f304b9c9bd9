/*
 * Follows analytics events from the sender through the proxy to a back end, and into the log file.
 * The proxy tests put a recording back end behind it with a fixed clock, so the added seconds are
 * known numbers. The log tests install the whole chain on a temporary file and read it back as
 * JSON lines, or give it a path it cannot open to reach the fallback. The rest covers the values
 * passed along the way: event text, parameter maps, type flags and the command-line option.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_events.h"
#include "framework/analytics/analytics_log.h"
#include "platform/core/container.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace skrivo {
namespace {

// A back end that applies the fillers as real back ends do and keeps what it would send.
class RecordingAnalytics final : public IAnalytics {
public:
    struct Sent {
        std::string name;
        OptionalParameters parameters;
        AnalyticsType type;
    };
    std::vector<ParametersFillerFunction>& ParametersFiller() override { return m_fillers; }
    void CustomEvent(std::string_view eventName, OptionalParameters parameters, AnalyticsType type,
                     bool trackDefaultParams) override {
        // The fillers run at the back end and only when default parameters are wanted; a missing
        // map is passed to them as it is.
        if (trackDefaultParams) {
            parameters = ApplyParametersFillers(m_fillers, std::move(parameters));
        }
        sent.push_back({std::string(eventName), std::move(parameters), type});
    }
    void CustomEvent(const AnalyticsEvent& event, AnalyticsType type, bool trackDefaultParams) override {
        // Both forms of sending end in the first overload, so fillers and recording are handled in
        // one place.
        CustomEvent(event.Name(), event.Parameters(), type, trackDefaultParams);
    }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override { statuses.push_back(status); }

    std::vector<Sent> sent;
    std::vector<AnalyticsStatus> statuses;

private:
    std::vector<ParametersFillerFunction> m_fillers;
};

TEST(AnalyticsProxyTest, ANullMapReachesTheBackEndHoldingOnlySecondsInGame) {
    auto backEnd = std::make_shared<RecordingAnalytics>();
    TarselAnalyticsProxy proxy(backEnd, [] { return 95.9; });
    // Default arguments belong to the static type, so the short calls below go through a reference
    // to the interface, where they are declared.
    IAnalytics& analytics = proxy;
    analytics.CustomEvent(analytics_events::kGameStartLevel);
    ASSERT_EQ(backEnd->sent.size(), 1u);
    const auto& sent = backEnd->sent[0];
    EXPECT_EQ(sent.name, "game_start_level");
    EXPECT_EQ(sent.type, AnalyticsType::Default);
    ASSERT_TRUE(sent.parameters.has_value());
    // The clock says 95.9 and 95 is sent: the seconds are cut to a whole number, not rounded.
    EXPECT_EQ(*sent.parameters, (AnalyticsParameters{{"secs_in_game", int64_t{95}}}));
}

TEST(AnalyticsProxyTest, DefaultsJoinTheSendersParametersUnlessNotTracked) {
    auto backEnd = std::make_shared<RecordingAnalytics>();
    TarselAnalyticsProxy proxy(backEnd, [] { return 3.0; });
    IAnalytics& analytics = proxy;
    analytics.CustomEvent("game_complete_level", AnalyticsParameters{{"attempts_count", int64_t{2}}});
    analytics.CustomEvent(AnalyticsEvent("test_event"), AnalyticsType::All, false);
    analytics.OnShareAnalyticsDataValueSet(AnalyticsStatus::Disabled);

    ASSERT_EQ(backEnd->sent.size(), 2u);
    // The sender's own parameter keeps its place in front and the default is added after it.
    EXPECT_EQ(*backEnd->sent[0].parameters,
              (AnalyticsParameters{{"attempts_count", int64_t{2}}, {"secs_in_game", int64_t{3}}}));
    EXPECT_EQ(backEnd->sent[1].type, AnalyticsType::All);
    // The map is present but empty, since an event object brings its own map even when it has no
    // parameters.
    EXPECT_TRUE(backEnd->sent[1].parameters->Empty());
    EXPECT_EQ(backEnd->statuses, std::vector<AnalyticsStatus>{AnalyticsStatus::Disabled});
    // The addresses are compared: a filler added through the proxy must land in the back end's own
    // list, not in a copy.
    EXPECT_EQ(&proxy.ParametersFiller(), &backEnd->ParametersFiller());
}

TEST(AnalyticsEventTest, TextFormListsQuotedParameters) {
    EXPECT_EQ(AnalyticsEvent("review_window_request").ToString(), "review_window_request ()");
    AnalyticsEvent event("gift_collect");
    event.Parameters().Set("index", 2).Set("id", "coins_pack").Set("value", 1.5).Set("is_rewarded", true);
    // Values of every kind are quoted, numbers and booleans too, in the order in which they were
    // set.
    EXPECT_EQ(event.ToString(),
              R"(gift_collect ("index": "2", "id": "coins_pack", "value": "1.5", "is_rewarded": "true"))");
}

TEST(AnalyticsParametersTest, SettingAKeyAgainReplacesItsValueInPlace) {
    AnalyticsParameters parameters;
    // 5,000,000,000 does not fit in 32 bits, so this also shows that the value is held in 64. The
    // key "a" changes from its first value but stays ahead of "b".
    parameters.Set("a", 1).Set("b", "x").Set("a", int64_t{5'000'000'000});
    ASSERT_EQ(parameters.Size(), 2u);
    EXPECT_EQ(parameters.begin()->first, "a");
    EXPECT_EQ(std::get<int64_t>(*parameters.Find("a")), 5'000'000'000);
    EXPECT_TRUE(parameters.Remove("b"));
    EXPECT_EQ(parameters.Find("b"), nullptr);
}

TEST(AnalyticsDummyTest, DropsEventsAndOnlyLogsConsent) {
    TarselAnalitycsDummy dummy;
    // The capture starts before the first event, so the empty log below covers that call.
    platform::LogCapture log;
    dummy.CustomEvent("game_start_level", std::nullopt, AnalyticsType::Default, true);
    EXPECT_TRUE(log.Entries().empty());
    // Awaiting is logged as enabled: consent not yet given is treated differently from consent
    // refused.
    dummy.OnShareAnalyticsDataValueSet(AnalyticsStatus::Awaiting);
    dummy.OnShareAnalyticsDataValueSet(AnalyticsStatus::Disabled);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Info,
                     "TarselAnalitycsDummy. OnShareAnalyticsDataValueSet: Awaiting (IsEnabled=True)"));
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Info,
                     "TarselAnalitycsDummy. OnShareAnalyticsDataValueSet: Disabled (IsEnabled=False)"));
}

TEST(AnalyticsTypeTest, FlagCombinations) {
    EXPECT_EQ(AnalyticsType::UA, AnalyticsType::Firebase | AnalyticsType::Appsflyer);
    EXPECT_EQ(AnalyticsType::Default,
              AnalyticsType::Facebook | AnalyticsType::AppMetrica | AnalyticsType::Amplitude);
    // UA stands for two flags, and All has to contain both. Firebase is not part of Default, so
    // the next check fails if it is ever added there.
    EXPECT_TRUE(HasFlag(AnalyticsType::All, AnalyticsType::UA));
    EXPECT_FALSE(HasFlag(AnalyticsType::Default, AnalyticsType::Firebase));
}

class AnalyticsLogTest : public ::testing::Test {
protected:
    // Removing a folder that was not created is no error, so this also holds for a test that
    // stopped early.
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Reads the file anew on each call. A line that is not JSON fails the test with its text and
    // is left out, so the count of lines falls short as well.
    std::vector<platform::Json> Lines() const {
        std::ifstream in(file);
        std::vector<platform::Json> lines;
        for (std::string line; std::getline(in, line);) {
            auto json = platform::ParseJson(line);
            EXPECT_TRUE(json) << line;
            if (json) lines.push_back(*json);
        }
        return lines;
    }
    // The process id keeps test runs at the same time out of each other's folder. It is declared
    // before the file path, whose initializer uses it.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("skrivo_analytics_" + std::to_string(getpid()));
    // Nothing in the fixture creates the folder or its "logs" part, so the install has to make
    // them.
    std::filesystem::path file = folder / "logs" / "events.jsonl";
};

TEST_F(AnalyticsLogTest, EveryEventIsOneJsonLineWithItsParametersAndTime) {
    platform::Container container;
    auto analytics = InstallAnalytics(container, file);
    ASSERT_NE(dynamic_cast<TarselAnalyticsProxy*>(analytics.get()), nullptr);
    analytics->CustomEvent("game_start_level");
    analytics->CustomEvent("game_upgrade_item", AnalyticsParameters{{"item_name", std::string("count")},
                                                                    {"upgrade_level", int64_t{2}},
                                                                    {"is_rewarded", false},
                                                                    {"value", 1.25}});
    analytics->CustomEvent("test_event", std::nullopt, AnalyticsType::All, false);
    analytics->OnShareAnalyticsDataValueSet(AnalyticsStatus::Enabled);

    // The log is still open while it is read, so the lines must have reached the file by now.
    // Three events and one consent change make four.
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "game_start_level");
    // 19 is 16 + 2 + 1, the three flags that make up Default; 31 further down is all five bits,
    // for All.
    EXPECT_EQ(lines[0]["type"], 19);
    EXPECT_TRUE(lines[0]["parameters"].contains("secs_in_game"));
    EXPECT_TRUE(lines[0]["time"].get<std::string>().ends_with("Z"));
    EXPECT_EQ(lines[1]["parameters"]["item_name"], "count");
    EXPECT_EQ(lines[1]["parameters"]["upgrade_level"], 2);
    EXPECT_EQ(lines[1]["parameters"]["is_rewarded"], false);
    EXPECT_EQ(lines[1]["parameters"]["value"], 1.25);
    // No parameters and no defaults wanted gives a JSON null, while the first event, also sent
    // without parameters, has a map because of its defaults.
    EXPECT_TRUE(lines[2]["parameters"].is_null());
    EXPECT_EQ(lines[2]["type"], 31);
    EXPECT_EQ(lines[3]["consent"], "Enabled");
}

TEST_F(AnalyticsLogTest, AFileThatCannotBeOpenedFallsBackToTheDummy) {
    // The folder has to exist first; otherwise its path would be free and a log file could be
    // created there.
    std::filesystem::create_directories(folder);
    platform::LogCapture log;
    platform::Container container;
    auto analytics = InstallAnalytics(container, folder);  // a folder is not a writable file
    auto* proxy = dynamic_cast<TarselAnalyticsProxy*>(analytics.get());
    ASSERT_NE(proxy, nullptr);
    // The caller gets the proxy in either case, and only the back end behind it is replaced, so
    // sending code needs no check of its own.
    EXPECT_NE(dynamic_cast<TarselAnalitycsDummy*>(proxy->Analytics().get()), nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
}

TEST(AnalyticsLogOptionTest, FindsTheFileInEitherForm) {
    struct Case {
        std::vector<std::string_view> args;
        std::optional<std::string> file;
        bool error;
    };
    // An option without a value is an error, whether the arguments end, another option follows or
    // nothing stands after the equals sign. A longer name that merely begins the same way is a
    // different option and is ignored without an error.
    const Case cases[] = {
        {{"skrivo"}, std::nullopt, false},
        {{"skrivo", "--analytics-log", "out.jsonl"}, "out.jsonl", false},
        {{"skrivo", "--analytics-log=out.jsonl", "--headless"}, "out.jsonl", false},
        {{"skrivo", "--analytics-log"}, std::nullopt, true},
        {{"skrivo", "--analytics-log", "--headless"}, std::nullopt, true},
        {{"skrivo", "--analytics-log="}, std::nullopt, true},
        {{"skrivo", "--analytics-logs=x"}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so an error from one case cannot be taken for one of the next.
        std::string error;
        auto file = FindAnalyticsLogOption(c.args, error);
        EXPECT_EQ(file.has_value(), c.file.has_value());
        // The values are compared only if both exist; a difference in presence has already been
        // reported above, and reading an empty optional is undefined.
        if (file && c.file) {
            EXPECT_EQ(file->string(), *c.file);
        }
        EXPECT_EQ(!error.empty(), c.error) << error;
    }
}

}  // namespace
}  // namespace skrivo

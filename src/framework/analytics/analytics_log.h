#pragma once
// An analytics back end that writes every event, with its parameters (default ones applied)
// and the time, as one JSON object per line of a file — the designers' practical default:
//
//   {"time":"2024-03-05T07:08:09.123Z","event":"game_complete_level","type":19,
//    "parameters":{"attempts_count":1,"coins_earned":40,"secs_in_game":95}}
//
// Consent changes are written as {"time":...,"consent":"Disabled"}. Each line is flushed when
// written, so a killed game leaves every earlier line complete.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/analytics/analytics.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class JsonLinesAnalytics final : public IAnalytics {
public:
    // Appends to `file` (creating it and its folder). Nothing, after a logged error, when the
    // file cannot be opened.
    static std::shared_ptr<JsonLinesAnalytics> Open(const std::filesystem::path& file);

    std::vector<ParametersFillerFunction>& ParametersFiller() override { return m_parametersFiller; }
    void CustomEvent(std::string_view eventName, OptionalParameters parameters, AnalyticsType analyticsType,
                     bool trackDefaultParams) override;
    void CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType,
                     bool trackDefaultParams) override;
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

    const std::filesystem::path& File() const { return m_file; }

    // One event's line, without the line break.
    static std::string EventLine(std::string_view time, std::string_view eventName,
                                 AnalyticsType analyticsType, const OptionalParameters& parameters);

private:
    JsonLinesAnalytics(std::filesystem::path file, std::ofstream stream)
        : m_file(std::move(file)), m_stream(std::move(stream)) {}
    void WriteLine(const std::string& line);

    std::filesystem::path m_file;
    std::ofstream m_stream;
    std::vector<ParametersFillerFunction> m_parametersFiller;
};

// The value of "--analytics-log FILE" or "--analytics-log=FILE" among `args`; nothing when the
// option is absent. `error` is set (and nothing returned) when the option has no file.
std::optional<std::filesystem::path> FindAnalyticsLogOption(std::span<const std::string_view> args,
                                                            std::string& error);

inline constexpr std::string_view kAnalyticsLogOption = "--analytics-log";

// Binds IAnalytics: the JSON-lines file when `logFile` is given and opens, else the dummy;
// decorated by TarselAnalyticsProxy. Returns the service as resolved.
std::shared_ptr<IAnalytics> InstallAnalytics(platform::Container& container,
                                             const std::optional<std::filesystem::path>& logFile);

}  // namespace skrivo

/*
 * Records events as lines of JSON and chooses at startup whether that recorder or the dummy is
 * used. FindAnalyticsLogOption takes the file from the command line, and InstallAnalytics opens it
 * and binds the service behind the proxy. From then on an event passes through the fillers, is
 * turned into text by EventLine and is appended by WriteLine, which consent changes use as well.
 */
#include "framework/analytics/analytics_log.h"

#include <system_error>

#include "platform/core/container.h"
#include "platform/core/date_time.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace skrivo {
namespace {

// Keeps the JSON type of each value, so 40 is written as a number and not as "40". The last branch
// can only be a bool.
void WriteValue(platform::JsonWriter& writer, const AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        writer.String(*text);
    } else if (const auto* whole = std::get_if<int64_t>(&value)) {
        writer.Int(*whole);
    } else if (const auto* number = std::get_if<double>(&value)) {
        writer.Double(*number);
    } else {
        writer.Bool(std::get<bool>(value));
    }
}

}  // namespace

std::shared_ptr<JsonLinesAnalytics> JsonLinesAnalytics::Open(const std::filesystem::path& file) {
    std::error_code ec;
    // A bare file name has no folder to create. The error code is not examined, because a missing
    // folder shows up as a failed open just below.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // Append mode keeps the lines of earlier runs, and binary mode keeps '\n' from becoming two
    // characters on Windows.
    std::ofstream stream(file, std::ios::out | std::ios::app | std::ios::binary);
    if (!stream) {
        platform::Log::Error("Analytics log '{0}' cannot be opened for writing; events are not recorded.",
                             file.string());
        return nullptr;
    }
    // The constructor is private, which std::make_shared could not call.
    return std::shared_ptr<JsonLinesAnalytics>(new JsonLinesAnalytics(file, std::move(stream)));
}

// Takes the time as an argument, so the same input gives the same line.
std::string JsonLinesAnalytics::EventLine(std::string_view time, std::string_view eventName,
                                          AnalyticsType analyticsType, const OptionalParameters& parameters) {
    platform::JsonWriter writer(platform::JsonStyle::Compact);
    writer.BeginObject();
    writer.Key("time");
    writer.String(time);
    writer.Key("event");
    writer.String(eventName);
    writer.Key("type");
    // The flags are written as their sum: Default is 1 + 2 + 16 = 19.
    writer.Int(static_cast<int>(analyticsType));
    writer.Key("parameters");
    if (parameters) {
        writer.BeginObject();
        for (const auto& [key, value] : *parameters) {
            writer.Key(key);
            WriteValue(writer, value);
        }
        writer.EndObject();
    } else {
        // Absent parameters give null, while a map that is present but empty gives {}.
        writer.Null();
    }
    writer.EndObject();
    return writer.Take();
}

void JsonLinesAnalytics::CustomEvent(std::string_view eventName, OptionalParameters parameters,
                                     AnalyticsType analyticsType, bool trackDefaultParams) {
    if (trackDefaultParams) {
        parameters = ApplyParametersFillers(m_parametersFiller, std::move(parameters));
    }
    WriteLine(EventLine(platform::DateTime::UtcNow().ToIso8601(), eventName, analyticsType, parameters));
}

void JsonLinesAnalytics::CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType,
                                     bool trackDefaultParams) {
    // The parameters are copied into the call, so the fillers leave the caller's event unchanged.
    CustomEvent(analyticsEvent.Name(), analyticsEvent.Parameters(), analyticsType, trackDefaultParams);
}

void JsonLinesAnalytics::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    platform::JsonWriter writer(platform::JsonStyle::Compact);
    writer.BeginObject();
    writer.Key("time");
    writer.String(platform::DateTime::UtcNow().ToIso8601());
    writer.Key("consent");
    writer.String(ToString(status));
    writer.EndObject();
    WriteLine(writer.Take());
}

void JsonLinesAnalytics::WriteLine(const std::string& line) {
    m_stream << line << '\n';
    m_stream.flush();
    if (!m_stream) {
        platform::Log::Error("Analytics log '{0}' could not be written.", m_file.string());
        // Clears the failed state so that the next line is tried again; otherwise the stream would
        // refuse every later write.
        m_stream.clear();
    }
}

// The first occurrence decides. Since error is left untouched when the option is absent or valid,
// the caller should pass it in empty to tell absence from a missing file.
std::optional<std::filesystem::path> FindAnalyticsLogOption(std::span<const std::string_view> args,
                                                            std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == kAnalyticsLogOption) {
            // A following argument that starts with "--" is taken for another option, so such a
            // file name has to use the "=" form.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
                error = "--analytics-log needs a file: --analytics-log FILE";
                return std::nullopt;
            }
            return std::filesystem::path(std::string(args[i + 1]));
        }
        // Requires "=" right after the option name, so "--analytics-logs" is passed over. The name
        // has 15 characters, so in "--analytics-log=run.jsonl" the value starts at index 16.
        if (arg.starts_with(kAnalyticsLogOption) && arg.size() > kAnalyticsLogOption.size() &&
            arg[kAnalyticsLogOption.size()] == '=') {
            const std::string_view value = arg.substr(kAnalyticsLogOption.size() + 1);
            if (value.empty()) {
                error = "--analytics-log needs a file: --analytics-log FILE";
                return std::nullopt;
            }
            return std::filesystem::path(std::string(value));
        }
    }
    return std::nullopt;
}

std::shared_ptr<IAnalytics> InstallAnalytics(platform::Container& container,
                                             const std::optional<std::filesystem::path>& logFile) {
    std::shared_ptr<IAnalytics> backEnd;
    if (logFile) {
        backEnd = JsonLinesAnalytics::Open(*logFile);
    }
    // Covers both no file given and a file that failed to open, so there is a service to bind
    // either way.
    if (!backEnd) {
        backEnd = std::make_shared<TarselAnalitycsDummy>();
    }
    container.Bind<IAnalytics>().FromInstance(backEnd);
    container.Decorate<IAnalytics>().With<TarselAnalyticsProxy>();
    // Resolved after decorating, so the caller gets the proxy and not the bare back end.
    return container.Resolve<IAnalytics>();
}

}  // namespace skrivo

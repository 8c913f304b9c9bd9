/*
 * Implements the parameter map, its text forms, the dummy service and the proxy that adds play
 * time to events. The proxy registers a filler in the decorated service's list when it is built,
 * and afterwards only forwards calls. The back end runs that list through ApplyParametersFillers
 * when an event asks for default parameters, so the time is read at that moment rather than at
 * registration.
 */
#include "framework/analytics/analytics.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/number_text.h"

namespace skrivo {
namespace {

// Set while this file's globals are initialised, so play time counts from then. A steady clock
// keeps it from jumping when the system time is changed.
const std::chrono::steady_clock::time_point g_programStart = std::chrono::steady_clock::now();

}  // namespace

const char* ToString(AnalyticsStatus status) {
    switch (status) {
        case AnalyticsStatus::Enabled:
            return "Enabled";
        case AnalyticsStatus::Disabled:
            return "Disabled";
        case AnalyticsStatus::Awaiting:
            return "Awaiting";
    }
    return "Unknown";
}

std::string AnalyticsValueText(const AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<int64_t>(&value)) {
        return std::to_string(*number);
    }
    if (const auto* number = std::get_if<double>(&value)) {
        return platform::ShortestNumberText(*number);
    }
    return std::get<bool>(value) ? "true" : "false";
}

// Goes through Set so that repeated keys collapse: a=1, b=2, a=3 ends as a=3, b=2.
AnalyticsParameters::AnalyticsParameters(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) {
        Set(key, value);
    }
}

// Linear search that keeps keys unique; a replaced value stays at its old position. The key is
// moved only once no match was found.
AnalyticsParameters& AnalyticsParameters::Set(std::string key, AnalyticsValue value) {
    for (auto& entry : m_entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return *this;
        }
    }
    m_entries.emplace_back(std::move(key), std::move(value));
    return *this;
}

// The pointer leads into the vector, so adding or removing entries can invalidate it.
const AnalyticsValue* AnalyticsParameters::Find(std::string_view key) const {
    for (const auto& entry : m_entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

bool AnalyticsParameters::Remove(std::string_view key) {
    return std::erase_if(m_entries, [key](const Entry& entry) { return entry.first == key; }) > 0;
}

std::string AnalyticsEvent::ToString() const {
    std::string text = m_name + " (";
    for (const auto& [key, value] : m_parameters) {
        text += "\"" + key + "\": \"" + AnalyticsValueText(value) + "\", ";
    }
    if (!m_parameters.Empty()) {
        // Drops the final comma and space. Without the check above, an event with no parameters
        // would lose its " (" instead.
        text.resize(text.size() - 2);
    }
    text += ")";
    return text;
}

// Each filler receives the previous one's result, so a later filler can overwrite a key set by an
// earlier one. Empty functions are skipped because calling one would throw.
OptionalParameters ApplyParametersFillers(const std::vector<ParametersFillerFunction>& fillers,
                                          OptionalParameters parameters) {
    for (const auto& filler : fillers) {
        if (filler) {
            parameters = filler(std::move(parameters));
        }
    }
    return parameters;
}

void TarselAnalitycsDummy::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    platform::Log::Info("{0}. OnShareAnalyticsDataValueSet: {1} (IsEnabled={2})", "TarselAnalitycsDummy",
                        ToString(status), AnalyticsStatusExtension::IsEnabled(status) ? "True" : "False");
}

double SecondsSinceProgramStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_programStart).count();
}

TarselAnalyticsProxy::TarselAnalyticsProxy(std::shared_ptr<IAnalytics> analytics)
    : TarselAnalyticsProxy(std::move(analytics), &SecondsSinceProgramStart) {}

// The service must not be null, as its filler list is used right here.
TarselAnalyticsProxy::TarselAnalyticsProxy(std::shared_ptr<IAnalytics> analytics, RealTimeSource realTime)
    : m_analytics(std::move(analytics)), m_realTime(std::move(realTime)) {
    // The filler lives in the decorated service's list and may outlive the proxy, so it holds
    // its own copy of the clock rather than the proxy.
    RealTimeSource clock = m_realTime;
    m_analytics->ParametersFiller().push_back([clock](OptionalParameters parameters) {
        return AddDefaultParameters(std::move(parameters), clock());
    });
}

OptionalParameters TarselAnalyticsProxy::AddDefaultParameters(OptionalParameters parameters,
                                                              double secondsInGame) {
    if (!parameters) {
        parameters.emplace();
    }
    // Overwrites a value the sender gave under this key. The fraction is cut, so 95.9 becomes 95,
    // and the integer type makes it print as a whole number.
    parameters->Set("secs_in_game", static_cast<int64_t>(std::trunc(secondsInGame)));
    return parameters;
}

void TarselAnalyticsProxy::CustomEvent(std::string_view eventName, OptionalParameters parameters,
                                       AnalyticsType analyticsType, bool trackDefaultParams) {
    // Defaults are not added here; the back end does so through the registered filler when
    // trackDefaultParams is set.
    m_analytics->CustomEvent(eventName, std::move(parameters), analyticsType, trackDefaultParams);
}

void TarselAnalyticsProxy::CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType,
                                       bool trackDefaultParams) {
    m_analytics->CustomEvent(analyticsEvent, analyticsType, trackDefaultParams);
}

void TarselAnalyticsProxy::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    m_analytics->OnShareAnalyticsDataValueSet(status);
}

}  // namespace skrivo

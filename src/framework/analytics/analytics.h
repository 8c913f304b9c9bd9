#pragma once
// Game and meta code report what the player does as named events with a flat map of
// parameters through IAnalytics. The core binds the dummy (events go nowhere), the meta core
// decorates it with TarselAnalyticsProxy (default parameters), and a real back end — such as
// the JSON-lines file of analytics_log.h — is bound in place of the dummy.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace skrivo {

// The back ends an event is meant for.
enum class AnalyticsType : int {
    Facebook = 1,
    AppMetrica = 2,
    Firebase = 4,
    Appsflyer = 8,
    Amplitude = 16,
    UA = 12,       // Firebase and Appsflyer
    Default = 19,  // Facebook, AppMetrica and Amplitude
    All = 31,
};

constexpr AnalyticsType operator|(AnalyticsType a, AnalyticsType b) {
    return static_cast<AnalyticsType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(AnalyticsType value, AnalyticsType flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// The user's consent to sharing analytics data.
enum class AnalyticsStatus : int { Enabled = 0, Disabled = 1, Awaiting = 2 };

const char* ToString(AnalyticsStatus status);

struct AnalyticsStatusExtension {
    // Enabled and Awaiting count as enabled.
    static bool IsEnabled(AnalyticsStatus status) { return status != AnalyticsStatus::Disabled; }
};

// One parameter value: text, a whole number, a number or a switch.
using AnalyticsValue = std::variant<std::string, int64_t, double, bool>;

// The value as plain text: 3, 1.5, true, or the text itself.
std::string AnalyticsValueText(const AnalyticsValue& value);

// Parameters in the order they were first set; setting a key again replaces its value.
class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParameters() = default;
    AnalyticsParameters(std::initializer_list<Entry> entries);

    AnalyticsParameters& Set(std::string key, AnalyticsValue value);
    // Whole numbers of any width are kept as int64_t, floating-point ones as double.
    template <typename T>
    requires(!std::is_same_v<std::decay_t<T>, AnalyticsValue>) AnalyticsParameters& Set(std::string key,
                                                                                        T&& value) {
        using V = std::decay_t<T>;
        if constexpr (std::is_same_v<V, bool>) {
            return Set(std::move(key), AnalyticsValue(value));
        } else if constexpr (std::is_integral_v<V>) {
            return Set(std::move(key), AnalyticsValue(static_cast<int64_t>(value)));
        } else if constexpr (std::is_floating_point_v<V>) {
            return Set(std::move(key), AnalyticsValue(static_cast<double>(value)));
        } else {
            return Set(std::move(key), AnalyticsValue(std::string(std::forward<T>(value))));
        }
    }
    // nullptr when the key is not set.
    const AnalyticsValue* Find(std::string_view key) const;
    bool Remove(std::string_view key);

    size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

    bool operator==(const AnalyticsParameters&) const = default;

private:
    std::vector<Entry> m_entries;
};

// A parameter map that may be absent (events sent with "no parameters").
using OptionalParameters = std::optional<AnalyticsParameters>;

// Takes the parameters of an event (possibly absent) and returns them with more added.
using ParametersFillerFunction = std::function<OptionalParameters(OptionalParameters)>;

// A named event with its parameters.
class AnalyticsEvent {
public:
    explicit AnalyticsEvent(std::string name) : m_name(std::move(name)) {}
    AnalyticsEvent(std::string name, AnalyticsParameters parameters)
        : m_name(std::move(name)), m_parameters(std::move(parameters)) {}

    const std::string& Name() const { return m_name; }
    AnalyticsParameters& Parameters() { return m_parameters; }
    const AnalyticsParameters& Parameters() const { return m_parameters; }

    // name ("key": "value", "key2": "value2") — "name ()" without parameters.
    std::string ToString() const;

private:
    std::string m_name;
    AnalyticsParameters m_parameters;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // Applied in order by a back end to an event's parameters when it tracks default ones.
    virtual std::vector<ParametersFillerFunction>& ParametersFiller() = 0;

    virtual void CustomEvent(std::string_view eventName, OptionalParameters parameters = std::nullopt,
                             AnalyticsType analyticsType = AnalyticsType::Default,
                             bool trackDefaultParams = true) = 0;
    virtual void CustomEvent(const AnalyticsEvent& analyticsEvent,
                             AnalyticsType analyticsType = AnalyticsType::Default,
                             bool trackDefaultParams = true) = 0;

    // The user's data-sharing consent changed.
    virtual void OnShareAnalyticsDataValueSet(AnalyticsStatus status) = 0;
};

// Every function of `fillers` applied in order to `parameters`.
OptionalParameters ApplyParametersFillers(const std::vector<ParametersFillerFunction>& fillers,
                                          OptionalParameters parameters);

// For services that want the number of each completed level.
class ILevelCompleteListener {
public:
    virtual ~ILevelCompleteListener() = default;
    virtual void OnLevelComplete(int levelNumber) = 0;
};

// Drops every event; consent changes are only logged.
class TarselAnalitycsDummy final : public IAnalytics {
public:
    std::vector<ParametersFillerFunction>& ParametersFiller() override { return m_parametersFiller; }
    void CustomEvent(std::string_view, OptionalParameters, AnalyticsType, bool) override {}
    void CustomEvent(const AnalyticsEvent&, AnalyticsType, bool) override {}
    // Logs "TarselAnalitycsDummy. OnShareAnalyticsDataValueSet: {status} (IsEnabled={True|False})".
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

private:
    std::vector<ParametersFillerFunction> m_parametersFiller;
};

// Decorates the bound analytics service: adds "secs_in_game" (whole seconds of real time
// since the program started) to every event's defaults, and forwards everything unchanged.
class TarselAnalyticsProxy final : public IAnalytics {
public:
    // Seconds of real time since the program started.
    using RealTimeSource = std::function<double()>;

    explicit TarselAnalyticsProxy(std::shared_ptr<IAnalytics> analytics);
    TarselAnalyticsProxy(std::shared_ptr<IAnalytics> analytics, RealTimeSource realTime);

    const std::shared_ptr<IAnalytics>& Analytics() const { return m_analytics; }

    std::vector<ParametersFillerFunction>& ParametersFiller() override {
        return m_analytics->ParametersFiller();
    }
    void CustomEvent(std::string_view eventName, OptionalParameters parameters, AnalyticsType analyticsType,
                     bool trackDefaultParams) override;
    void CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType,
                     bool trackDefaultParams) override;
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

    // The default-parameter function the proxy adds.
    static OptionalParameters AddDefaultParameters(OptionalParameters parameters, double secondsInGame);

private:
    std::shared_ptr<IAnalytics> m_analytics;
    RealTimeSource m_realTime;
};

// Seconds since the program started, on a steady clock.
double SecondsSinceProgramStart();

}  // namespace skrivo

#pragma once
// A calendar instant as the saved records keep it: 100-nanosecond ticks since
// 0001-01-01 00:00 plus a kind (UTC, local clock, or unspecified), with ISO 8601 text.
//
// Text forms: "2024-03-05T07:08:09.1234567" with the fraction's trailing zeros dropped (and
// the point too when nothing is left), followed by "Z" for UTC, the local offset ("+02:00")
// for local times, and nothing for unspecified ones. Reading accepts the same forms: "Z"
// gives UTC, an offset gives the local time of that instant, no suffix gives unspecified.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class DateTimeKind { Unspecified, Utc, Local };

// A signed duration in ticks.
struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    int64_t ticks = 0;

    static constexpr TimeSpan FromSeconds(double seconds) {
        return TimeSpan{static_cast<int64_t>(seconds * static_cast<double>(TicksPerSecond))};
    }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / static_cast<double>(TicksPerSecond); }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / static_cast<double>(TicksPerMinute); }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / static_cast<double>(TicksPerHour); }

    constexpr auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    // Ticks at 1970-01-01 00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // The minimum value, kind unspecified.
    constexpr DateTime() = default;
    // Ticks outside 0..MaxTicks are clamped.
    constexpr DateTime(int64_t ticks, DateTimeKind kind) : m_ticks(Clamp(ticks)), m_kind(kind) {}

    // Out-of-range parts give nullopt.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                             int64_t fractionTicks, DateTimeKind kind);
    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified); }
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);

    static DateTime UtcNow();
    static DateTime Now();

    constexpr int64_t Ticks() const { return m_ticks; }
    constexpr DateTimeKind Kind() const { return m_kind; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    // Local and unspecified times are taken as local clock times.
    DateTime ToUniversalTime() const;
    // UTC and unspecified times are taken as UTC.
    DateTime ToLocalTime() const;
    double ToUnixSeconds() const;

    DateTime Add(TimeSpan span) const { return DateTime(m_ticks + span.ticks, m_kind); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    // The difference of the tick counts, as the kinds are (convert first to compare instants).
    TimeSpan operator-(const DateTime& other) const { return TimeSpan{m_ticks - other.m_ticks}; }

    std::string ToIso8601() const;
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    // Comparison looks at the ticks only, as the kinds are not converted.
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.m_ticks == b.m_ticks; }
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.m_ticks <=> b.m_ticks;
    }

private:
    static constexpr int64_t Clamp(int64_t ticks) { return ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks); }

    int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

// The local clock's offset from UTC at a UTC instant. Tests replace it to pin a zone; nullptr
// restores the system's zone.
using LocalOffsetSource = int64_t (*)(int64_t utcTicks);  // returns offset ticks
LocalOffsetSource SetLocalOffsetSource(LocalOffsetSource source);
int64_t LocalOffsetTicks(int64_t utcTicks);

}  // namespace platform

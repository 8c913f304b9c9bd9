/*
 * Converts between calendar fields, ISO 8601 text, Unix time and a single count of 100-nanosecond
 * ticks tagged as UTC, local or unspecified. The getters compute each field from the ticks by
 * division and remainder, with dates passing through day numbers counted from 1970-01-01.
 * ToUniversalTime and ToLocalTime both take their offset from LocalOffsetTicks, which
 * SetLocalOffsetSource can redirect. Parsing ends in FromParts, so text and separate fields meet
 * the same range checks.
 */
#include "platform/core/date_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {

// Added to go from days since 1970 to days on the tick scale, subtracted to go back.
constexpr int64_t kDaysTo1970 = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // The calendar repeats every 400 years. Subtracting 399 makes the division round down for
    // negative years: -1 gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // The fraction yields the days before a month counted from March: 0 for March, 31 for April,
    // 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 moves the origin from 0000-03-01 to 1970-01-01. For
    // 1970-01-01 itself, era 4 and day 135080 of the era add up to 719468, giving 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil, using the same March-based years and 400-year eras.
constexpr Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term keeps the era's final day,
    // 146096, in year 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February get back the year that counting from March took away.
    return Civil{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table.
constexpr int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

int64_t SystemLocalOffset(int64_t utcTicks) {
    const auto seconds = static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &seconds);
    std::tm utc{};
    gmtime_s(&utc, &seconds);
    return static_cast<int64_t>(std::difftime(std::mktime(&local), std::mktime(&utc))) * TimeSpan::TicksPerSecond;
#else
    // If the system cannot convert the time, local time is treated as equal to UTC.
    if (localtime_r(&seconds, &local) == nullptr) {
        return 0;
    }
    // Seconds east of UTC, including any daylight saving in force at that instant.
    return static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
#endif
}

// Null selects the system's time zone.
LocalOffsetSource g_offsetSource = nullptr;

// Needs exactly count digits, with no sign or space. Position and output change only on success.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& out) {
    if (pos + count > text.size()) {
        return false;
    }
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

// Advances only on a match, so it serves required separators as well as optional marks such as the
// fraction's dot.
bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

// Returns the former source so that a caller can put it back.
LocalOffsetSource SetLocalOffsetSource(LocalOffsetSource source) {
    LocalOffsetSource previous = g_offsetSource;
    g_offsetSource = source;
    return previous;
}

int64_t LocalOffsetTicks(int64_t utcTicks) {
    return g_offsetSource != nullptr ? g_offsetSource(utcTicks) : SystemLocalOffset(utcTicks);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int64_t fractionTicks, DateTimeKind kind) {
    // The month is tested before DaysInMonth uses it. Second 60 is refused, so leap seconds cannot
    // be represented.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
        fractionTicks >= TimeSpan::TicksPerSecond) {
        return std::nullopt;
    }
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    const int64_t ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                          minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fractionTicks;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    // The cast cuts toward zero, and the kind is attached without applying an offset. 1.7e9
    // seconds is 1.7e16 ticks, beyond the 2^53 up to which a double holds every integer, so the
    // last digit may be off.
    return DateTime(UnixEpochTicks + static_cast<int64_t>(seconds * static_cast<double>(TimeSpan::TicksPerSecond)),
                    kind);
}

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    // The clock's own unit varies by platform, so it is brought to microseconds first; each is ten
    // ticks.
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime(UnixEpochTicks + static_cast<int64_t>(sinceEpoch) * 10, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int DateTime::Year() const { return CivilFromDays(m_ticks / TimeSpan::TicksPerDay - kDaysTo1970).year; }
int DateTime::Month() const { return CivilFromDays(m_ticks / TimeSpan::TicksPerDay - kDaysTo1970).month; }
int DateTime::Day() const { return CivilFromDays(m_ticks / TimeSpan::TicksPerDay - kDaysTo1970).day; }
// The remainder drops the larger units and the division drops the smaller ones: 13:45:30 leaves 13
// here, and Minute starts from the 45:30 past the hour.
int DateTime::Hour() const { return static_cast<int>(m_ticks % TimeSpan::TicksPerDay / TimeSpan::TicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(m_ticks % TimeSpan::TicksPerHour / TimeSpan::TicksPerMinute); }
int DateTime::Second() const { return static_cast<int>(m_ticks % TimeSpan::TicksPerMinute / TimeSpan::TicksPerSecond); }
int DateTime::Millisecond() const {
    return static_cast<int>(m_ticks % TimeSpan::TicksPerSecond / TimeSpan::TicksPerMillisecond);
}

// An unspecified time is read as local here, but as UTC in ToLocalTime.
DateTime DateTime::ToUniversalTime() const {
    if (m_kind == DateTimeKind::Utc) {
        return *this;
    }
    // The offset belongs to the UTC instant, which is what is being looked for: one refinement
    // step settles it except within the hour a clock change skips or repeats.
    int64_t offset = LocalOffsetTicks(m_ticks);
    // Suppose the offset goes from +1 to +2 hours at 01:00 UTC. Local 01:30 read as UTC first
    // gives +2; looking again at 23:30 gives +1, and the result is 00:30 UTC.
    offset = LocalOffsetTicks(m_ticks - offset);
    return DateTime(m_ticks - offset, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (m_kind == DateTimeKind::Local) {
        return *this;
    }
    return DateTime(m_ticks + LocalOffsetTicks(m_ticks), DateTimeKind::Local);
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(ToUniversalTime().m_ticks - UnixEpochTicks) / static_cast<double>(TimeSpan::TicksPerSecond);
}

std::string DateTime::ToIso8601() const {
    const Civil civil = CivilFromDays(m_ticks / TimeSpan::TicksPerDay - kDaysTo1970);
    char buffer[48];
    std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02dT%02d:%02d:%02d", civil.year, civil.month, civil.day, Hour(),
                  Minute(), Second());
    std::string text(buffer);
    auto fraction = static_cast<int>(m_ticks % TimeSpan::TicksPerSecond);
    if (fraction != 0) {
        std::snprintf(buffer, sizeof(buffer), ".%07d", fraction);
        std::string digits(buffer);
        // Half a second goes from ".5000000" to ".5". The fraction is not zero, so the loop stops
        // at a digit before reaching the dot.
        while (digits.back() == '0') {
            digits.pop_back();
        }
        text += digits;
    }
    if (m_kind == DateTimeKind::Utc) {
        text.push_back('Z');
    } else if (m_kind == DateTimeKind::Local) {
        // Derived from the same conversion that ToUniversalTime makes, so the printed offset fits
        // this date's daylight saving.
        const int64_t offset = m_ticks - ToUniversalTime().m_ticks;
        // The sign is printed separately, so the split works on the absolute value: -210 minutes
        // becomes "-03:30".
        const int64_t minutes = (offset < 0 ? -offset : offset) / TimeSpan::TicksPerMinute;
        std::snprintf(buffer, sizeof(buffer), "%c%02d:%02d", offset < 0 ? '-' : '+', static_cast<int>(minutes / 60),
                      static_cast<int>(minutes % 60));
        text += buffer;
    }
    return text;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second)) {
        return std::nullopt;
    }
    int64_t fraction = 0;
    if (Expect(text, pos, '.')) {
        int64_t scale = TimeSpan::TicksPerSecond;
        size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Digits beyond the tick's resolution are dropped.
            if (scale > 1) {
                // Each digit is worth a tenth of the one before: ".25" adds 2 * 1000000 and 5 *
                // 100000, or 2500000 ticks.
                scale /= 10;
                fraction += (text[pos] - '0') * scale;
            }
            ++pos;
            ++digits;
        }
        // A dot must be followed by at least one digit.
        if (digits == 0) {
            return std::nullopt;
        }
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    int64_t offsetTicks = 0;
    if (Expect(text, pos, 'Z')) {
        kind = DateTimeKind::Utc;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const bool negative = text[pos] == '-';
        ++pos;
        int offsetHours = 0, offsetMinutes = 0;
        if (!ReadDigits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') ||
            !ReadDigits(text, pos, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59) {
            return std::nullopt;
        }
        // The sign covers hours and minutes together: "-03:30" is minus three and a half hours.
        offsetTicks = (offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute) *
                      (negative ? -1 : 1);
        kind = DateTimeKind::Local;
    }
    // Trailing text makes the whole parse fail.
    if (pos != text.size()) {
        return std::nullopt;
    }
    auto wall = FromParts(year, month, day, hour, minute, second, fraction, DateTimeKind::Unspecified);
    if (!wall) {
        return std::nullopt;
    }
    // With "Z" or no suffix the ticks stay as written and only the kind differs.
    if (kind != DateTimeKind::Local) {
        return DateTime(wall->Ticks(), kind);
    }
    // An explicit offset names an instant; it is kept as this device's local time.
    return DateTime(wall->Ticks() - offsetTicks, DateTimeKind::Utc).ToLocalTime();
}

}  // namespace platform

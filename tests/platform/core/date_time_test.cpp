/*
 * Checks DateTime as a tick count plus a kind (Utc, Local or Unspecified): building it from parts,
 * writing and parsing ISO 8601 text, converting between zones and doing arithmetic. Tests that
 * touch local time first create a FixedZone, since the expected text would otherwise depend on the
 * machine's own zone.
 */
#include "platform/core/date_time.h"

#include <gtest/gtest.h>

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

namespace {

// Pins the local zone to UTC+02:00 for the test's lifetime.
class FixedZone {
public:
    // Keeps the previous source so that the destructor can put it back, even when a failed ASSERT
    // leaves the test early.
    FixedZone() { m_previous = platform::SetLocalOffsetSource(&PlusTwo); }
    ~FixedZone() { platform::SetLocalOffsetSource(m_previous); }

private:
    static int64_t PlusTwo(int64_t) { return 2 * TimeSpan::TicksPerHour; }
    platform::LocalOffsetSource m_previous;
};

TEST(DateTimeTest, TicksAndPartsAgree) {
    // The last number is a fraction of a second in ticks of 100 ns: 1,234,567 ticks are 123.4567
    // ms, and Millisecond cuts this to 123.
    auto t = DateTime::FromParts(2024, 2, 29, 23, 59, 58, 1'234'567, DateTimeKind::Utc);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Year(), 2024);
    EXPECT_EQ(t->Month(), 2);
    EXPECT_EQ(t->Day(), 29);
    EXPECT_EQ(t->Hour(), 23);
    EXPECT_EQ(t->Minute(), 59);
    EXPECT_EQ(t->Second(), 58);
    EXPECT_EQ(t->Millisecond(), 123);
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)->Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Ticks(), DateTime::UnixEpochTicks);
    // 2023 is no leap year and there is no month 13; both give an empty result and are not carried
    // over into the next month or year.
    EXPECT_FALSE(DateTime::FromParts(2023, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_FALSE(DateTime::FromParts(2024, 13, 1, 0, 0, 0, 0, DateTimeKind::Utc));
}

TEST(DateTimeTest, IsoTextKeepsTheKind) {
    FixedZone zone;
    struct Case {
        DateTime value;
        const char* text;
    };
    // Trailing zeros of the fraction are dropped, so 1,230,000 ticks become .123, while a single
    // tick needs all seven digits. The suffix carries the kind: Z for Utc, an offset for Local,
    // nothing for Unspecified.
    const Case cases[] = {
        {DateTime(), "0001-01-01T00:00:00"},
        {*DateTime::FromParts(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Utc), "2024-03-05T07:08:09Z"},
        {*DateTime::FromParts(2024, 3, 5, 7, 8, 9, 1'230'000, DateTimeKind::Utc), "2024-03-05T07:08:09.123Z"},
        {*DateTime::FromParts(2024, 3, 5, 7, 8, 9, 1, DateTimeKind::Unspecified), "2024-03-05T07:08:09.0000001"},
        {*DateTime::FromParts(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Local), "2024-03-05T07:08:09+02:00"},
        {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToIso8601(), c.text);
        auto parsed = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.value.Ticks()) << c.text;
        EXPECT_EQ(parsed->Kind(), c.value.Kind()) << c.text;
    }
}

TEST(DateTimeTest, OffsetsFromOtherZonesBecomeLocalTime) {
    FixedZone zone;
    // 07:00 at -01:30 is 08:30 in UTC, which is 10:30 in the pinned zone. The original offset is
    // not kept.
    auto parsed = DateTime::ParseIso8601("2024-03-05T07:00:00-01:30");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
    EXPECT_EQ(parsed->ToIso8601(), "2024-03-05T10:30:00+02:00");
    EXPECT_EQ(parsed->ToUniversalTime().ToIso8601(), "2024-03-05T08:30:00Z");
}

TEST(DateTimeTest, MalformedTextIsRejected) {
    // Each text breaks one rule, such as a single-digit month or offset hour, a dot without
    // digits, trailing characters or a day that February lacks.
    for (const char* text : {"", "2024-03-05", "2024-03-05 07:08:09", "2024-3-05T07:08:09", "2024-03-05T07:08:09.",
                             "2024-03-05T07:08:09Zjunk", "2024-02-30T00:00:00", "2024-03-05T25:00:00",
                             "2024-03-05T07:08:09+2:00"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(text)) << text;
    }
}

TEST(DateTimeTest, ArithmeticAndConversions) {
    FixedZone zone;
    auto start = *DateTime::FromParts(2024, 12, 31, 23, 0, 0, 0, DateTimeKind::Utc);
    auto later = start.AddSeconds(7200);
    EXPECT_EQ(later.ToIso8601(), "2025-01-01T01:00:00Z");
    EXPECT_EQ((later - start).TotalHours(), 2.0);
    EXPECT_EQ(start.ToLocalTime().ToIso8601(), "2025-01-01T01:00:00+02:00");
    EXPECT_EQ(start.ToLocalTime().ToUniversalTime().Ticks(), start.Ticks());
    EXPECT_EQ(DateTime(-5, DateTimeKind::Utc).Ticks(), 0);  // clamped
    EXPECT_LT(start, later);
}

}  // namespace

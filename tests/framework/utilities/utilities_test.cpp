/*
 * Tests the small framework helpers one by one: grouped subscriptions, seeded random numbers,
 * number and money texts, curve points, screen and model fitting, and the notifier of screen
 * changes. Most are plain calls checked against worked values. The random tests share one global
 * generator, so each seeds it before drawing. The notifier is a component and needs a world whose
 * frames are stepped.
 */
#include <gtest/gtest.h>

#include "framework/utilities/device_change.h"
#include "framework/utilities/game_strings.h"
#include "framework/utilities/global_random.h"
#include "framework/utilities/predictable_random.h"
#include "framework/utilities/screen_fit.h"
#include "framework/utilities/subscribers_container.h"
#include "framework/utilities/vector_extension.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace skrivo {
namespace {

using platform::Vec2;
using platform::Vec3;

TEST(SubscribersContainerTest, FreesByKeyAndAllTogether) {
    platform::ReactiveProperty<int> value{0};
    platform::Subject<int> stream;
    SubscribersContainer subscribers;
    int stageA = 0;
    int stageB = 0;
    std::vector<std::string> heard;
    // The key is just an address: stageA and stageB are never read or changed, they only tell the
    // groups apart.
    subscribers.Subscribe(
        value, [&](const int& v) { heard.push_back("a" + std::to_string(v)); }, &stageA);
    subscribers.Subscribe(
        stream, [&](const int& v) { heard.push_back("b" + std::to_string(v)); }, &stageB);
    // With no key given, the subscription goes under the container's own key, which the
    // FreeSubscribers call without arguments releases later.
    subscribers.Subscribe(value, [&](const int& v) { heard.push_back("c" + std::to_string(v)); });
    // A reactive property hands over its current value on subscribing, hence a0 and c0; a subject
    // has none to give, so b is silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"a0", "c0"}));

    subscribers.FreeSubscribers(&stageA);
    subscribers.FreeSubscribers(reinterpret_cast<const void*>(&heard));  // never used: nothing happens
    value.SetValue(1);
    stream.OnNext(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a0", "c0", "c1", "b2"}));
    EXPECT_FALSE(subscribers.IsEmpty());

    subscribers.FreeSubscribers();  // the container's own key
    // The subscription under stageB is still held at this point, since freeing the container's own
    // key released only c.
    subscribers.FreeAllSubscribers();
    EXPECT_TRUE(subscribers.IsEmpty());
    value.SetValue(3);
    stream.OnNext(4);
    EXPECT_EQ(heard.size(), 4u);
}

TEST(PredictableRandomTest, ScopesWithOneSeedDrawAlikeAndLeaveTheGlobalSequenceAlone) {
    GlobalRandom::InitState(99);
    const uint32_t first = GlobalRandom::NextUInt();
    const RandomState afterFirst = GlobalRandom::GetState();
    // Looks one number ahead and then puts the state back, so the same number is due again after
    // the scopes below.
    const uint32_t expectedNext = GlobalRandom::NextUInt();
    GlobalRandom::SetState(afterFirst);

    std::vector<int32_t> drawsA;
    std::vector<int32_t> drawsB;
    {
        // The block matters: the global state is put back when the scope object is destroyed, so
        // each scope must end before the global sequence is checked.
        PredictableRandom scope(3);
        for (int i = 0; i < 5; ++i) drawsA.push_back(GlobalRandom::Range(0, 100));
    }
    {
        PredictableRandom scope(3);
        for (int i = 0; i < 5; ++i) drawsB.push_back(GlobalRandom::Range(0, 100));
    }
    EXPECT_EQ(drawsA, drawsB);
    EXPECT_EQ(GlobalRandom::NextUInt(), expectedNext) << "the global sequence continues as if untouched";
    (void)first;

    // This scope lives until the test ends, which is harmless because the global sequence has been
    // checked already.
    PredictableRandom other(4);
    std::vector<int32_t> drawsC;
    for (int i = 0; i < 5; ++i) drawsC.push_back(GlobalRandom::Range(0, 100));
    EXPECT_NE(drawsA, drawsC);
}

TEST(GlobalRandomTest, RangesStayInsideTheirBounds) {
    GlobalRandom::InitState(1);
    for (int i = 0; i < 1000; ++i) {
        // The upper bound is exclusive for integers, giving -3 to 3, whereas Value may reach 1.0
        // itself.
        const int32_t n = GlobalRandom::Range(-3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
        const float f = GlobalRandom::Value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range answers its lower bound.
    EXPECT_EQ(GlobalRandom::Range(5, 5), 5);
}

TEST(GlobalRandomTest, ConsecutiveSeedsPickWithoutAShortCycle) {
    // The random repeat policy seeds with the level index and draws once among the levels.
    for (int32_t choices : {2, 3, 4, 8}) {
        std::vector<int32_t> picks;
        std::vector<int> counts(static_cast<size_t>(choices));
        for (int32_t seed = 0; seed < 400; ++seed) {
            // Seeding anew for every pick means that the picks compare the first draws of
            // neighbouring seeds, not one running sequence.
            GlobalRandom::InitState(seed);
            picks.push_back(GlobalRandom::Range(0, choices));
            ++counts[static_cast<size_t>(picks.back())];
        }
        for (size_t period = 1; period <= 16; ++period) {
            size_t same = 0;
            // Counts the picks equal to the one a period earlier. With two choices and period 1,
            // chance gives about 200 of 399 and the limit is 299; a true cycle would match all
            // 399.
            for (size_t i = period; i < picks.size(); ++i) same += picks[i] == picks[i - period] ? 1 : 0;
            EXPECT_LT(same, (picks.size() - period) * 3 / 4) << choices << " choices repeat every " << period;
        }
        // Each choice must get at least about half of its fair share: more than 100 of 400 picks
        // with two choices, more than 25 with eight.
        for (int count : counts) EXPECT_GT(count, 400 / choices / 2) << choices << " choices";
    }
    GlobalRandom::InitState(7);
    const uint32_t first = GlobalRandom::NextUInt();
    GlobalRandom::InitState(7);
    EXPECT_EQ(GlobalRandom::NextUInt(), first) << "the same seed gives the same level";
}

TEST(GameStringsTest, ShortMoneyTexts) {
    struct Case {
        int32_t amount;
        const char* text;
    };
    // The cases agree with rounding to two decimals in the unit and then cutting to three digits.
    // 12345 is 12.345, rounds to 12.35 and shows 12.3; 999994 becomes 999.99 and shows 999 k,
    // while 999995 becomes 1000.00 and moves up to 1.00 m.
    const Case cases[] = {
        {0, "0"},
        {-5, "-5"},
        {999, "999"},
        {1000, "1.00 k"},
        {1234, "1.23 k"},
        {1125, "1.13 k"},
        {1005, "1.01 k"},  // exact halves round up, whatever their binary value
        {1015, "1.02 k"},
        {12345, "12.3 k"},
        {12995, "13.0 k"},
        {123456, "123 k"},
        {999994, "999 k"},
        {999995, "1.00 m"},  // rounded first, then the unit chosen
        {999999, "1.00 m"},
        {999995000, "1.00 bil"},
        {1500000, "1.50 m"},
        {2000000000, "2.00 bil"},
        {2147483647, "2.15 bil"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameStrings::GetMoneyShortVariant(c.amount, "0"), c.text) << c.amount;
    }
    // Below a thousand the caller's format is applied, with its literal text and its zero padding;
    // amounts that get a unit are not tried with other formats here.
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(999, "000 coins"), "999 coins");
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(7, "000"), "007");
}

TEST(GameStringsTest, NumberFormats) {
    struct Case {
        int64_t value;
        const char* format;
        const char* text;
    };
    // Points easily missed: N without digits means two decimals, # prints nothing for zero, and
    // letters around the digits are copied as they are.
    const Case cases[] = {
        {1234, "", "1234"},    {1234, "0", "1234"}, {1234, "#,0", "1,234"}, {-1234567, "N0", "-1,234,567"},
        {5, "D3", "005"},      {12, "N", "12.00"},  {0, "#", ""},           {0, "0", "0"},
        {42, "x0 y", "x42 y"}, {42, "G", "42"},     {7, "0.00", "7.00"},    {1234, "#,0.0", "1,234.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameStrings::FormatNumber(c.value, c.format), c.text) << c.value << " '" << c.format << "'";
    }
    for (const char* refused : {"0;(0)", "0%", "0.00.0", "0 '0'", "0E+0", "00 x 00"}) {
        // The capture is made anew for each format, so exactly one warning is required per
        // refusal. The number itself is still printed plainly, sign included.
        platform::LogCapture log;
        EXPECT_EQ(GameStrings::FormatNumber(-42, refused), "-42") << refused;
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << refused;
    }
}

TEST(VectorExtensionTest, QuadraticCurvePoints) {
    const Vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{2, 0, 0};
    // At one half the weights are 0.25, 0.5 and 0.25, so x is 0.5 + 0.5 = 1 and y is 0.5 * 2 = 1:
    // the curve reaches only half the height of its control point.
    const Vec3 mid = VectorExtension::GetBezierCurvePoint(p0, p1, p2, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 1.0f);
    EXPECT_FLOAT_EQ(mid.y, 1.0f);
    // The parameter is held between 0 and 1, so these calls give the end points. Without that, x
    // would be -4 here and 6 on the next line.
    const Vec3 before = VectorExtension::GetBezierCurvePoint(p0, p1, p2, -2.0f);
    const Vec3 after = VectorExtension::GetBezierCurvePoint(p0, p1, p2, 3.0f);
    EXPECT_EQ(before.x, 0.0f);
    EXPECT_EQ(after.x, 2.0f);
    EXPECT_EQ(after.y, 0.0f);
}

TEST(ScreenFitTest, SafeAreaOffsets) {
    const Vec2 screen{1080, 2340};
    const Vec2 reference{1080, 1920};
    EXPECT_EQ(ComputeSafeAreaOffsets({0, 0, 1080, 2340}, screen, reference), SafeAreaOffsets{});

    // A notch of 117 px at the top and a bar of 39 px at the bottom.
    const auto offsets = ComputeSafeAreaOffsets({0, 39, 1080, 2184}, screen, reference);
    // Screen pixels are converted to reference units: 39 of 2340 becomes 32 of 1920. The top is
    // 2340 - (39 + 2184) = 117 pixels, which becomes 96 and is negative because that edge moves
    // inwards.
    EXPECT_FLOAT_EQ(offsets.offsetMin.y, 39.0f / 2340.0f * 1920.0f);
    EXPECT_FLOAT_EQ(offsets.offsetMax.y, -117.0f / 2340.0f * 1920.0f);
    EXPECT_EQ(offsets.offsetMin.x, 0.0f);

    // A side switched off keeps a zero offset and leaves the others as they were.
    SafeAreaSides onlyTop;
    onlyTop.left = onlyTop.right = onlyTop.bottom = false;
    const auto top = ComputeSafeAreaOffsets({0, 39, 1080, 2184}, screen, reference, onlyTop);
    EXPECT_EQ(top.offsetMin.y, 0.0f);
    EXPECT_FLOAT_EQ(top.offsetMax.y, offsets.offsetMax.y);
    // A screen without size gives zero offsets instead of a division by zero.
    EXPECT_EQ(ComputeSafeAreaOffsets({0, 0, 10, 10}, Vec2{0, 0}, reference), SafeAreaOffsets{});
}

TEST(ScreenFitTest, ModelsFitTheirBoxByTheTightestAxis) {
    platform::Bounds border{{0, 0, 0}, {1, 1, 1}};        // 2 x 2 x 2
    platform::Bounds model{{0, 1, 0}, {0.5f, 2, 0.25f}};  // 1 x 4 x 0.5, off centre
    auto fit = FitModelIntoBorder(model, border);
    ASSERT_TRUE(fit);
    // The second vector of Bounds holds half sizes. The ratios per axis are 2/1, 2/4 and 2/0.5,
    // and the smallest, 0.5, is the scale at which the whole model fits.
    EXPECT_FLOAT_EQ(fit->scale, 0.5f);
    // The model's centre sits at y = 1, which is 0.5 after scaling, so it moves down by that much
    // to meet the centre of the box.
    EXPECT_FLOAT_EQ(fit->position.y, -0.5f);

    // An axis with no depth is left out of the comparison, so the other two decide: 2/2 = 1. A
    // model with no size on any axis has no fit at all.
    platform::Bounds flat{{0, 0, 0}, {1, 1, 0}};
    ASSERT_TRUE(FitModelIntoBorder(flat, border));
    EXPECT_FLOAT_EQ(FitModelIntoBorder(flat, border)->scale, 1.0f);
    EXPECT_FALSE(FitModelIntoBorder(platform::Bounds{}, border));
}

TEST(DeviceChangeTest, ReportsResolutionAndOrientationChangesAtItsCheckDelay) {
    platform::World world;
    world.GetInput().SetScreenSize(1080, 1920);
    auto* notifier = world.CreateGameObject("notifier")->AddComponent<DeviceChange>();
    std::vector<Vec2> resolutions;
    std::vector<DeviceOrientation> orientations;
    notifier->OnResolutionChange += [&](Vec2 r) { resolutions.push_back(r); };
    notifier->OnOrientationChange += [&](DeviceOrientation o) { orientations.push_back(o); };

    // A full second passes with the size unchanged, so several checks go by; the size found at the
    // start is not reported as a change.
    world.StepFrames(10, 0.1f);
    EXPECT_TRUE(resolutions.empty());
    world.GetInput().SetScreenSize(1920, 1080);
    world.StepFrames(2, 0.1f);
    EXPECT_TRUE(resolutions.empty()) << "checked only every half second";
    // Now 0.6 seconds have passed since the change, more than one check delay, and the change is
    // reported once. Being wider than tall makes it landscape.
    world.StepFrames(4, 0.1f);
    ASSERT_EQ(resolutions.size(), 1u);
    EXPECT_EQ(resolutions[0].x, 1920.0f);
    EXPECT_EQ(orientations, std::vector<DeviceOrientation>{DeviceOrientation::Landscape});
}

}  // namespace
}  // namespace skrivo

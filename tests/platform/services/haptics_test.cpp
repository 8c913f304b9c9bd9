/*
 * Checks which effects the recording haptics device reports as played, including the substitution
 * it makes for an effect outside its supported set.
 */
#include "platform/services/haptics.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(HapticsTest, PlaysPatternsAndFallsBackToPlainVibrationWhereUnsupported) {
    RecordingHaptics full;
    full.Play(HapticEffect::Success);
    full.Play(HapticEffect::Warning);
    full.Play(HapticEffect::Failure);
    full.Vibrate();
    EXPECT_EQ(full.Played(), (std::vector<HapticEffect>{HapticEffect::Success, HapticEffect::Warning,
                                                        HapticEffect::Failure, HapticEffect::Vibrate}));

    // This device supports LightImpact alone, so Warning is recorded as Vibrate, which shows that
    // the list holds what was played and not what was asked for.
    RecordingHaptics basic({HapticEffect::LightImpact});
    basic.Play(HapticEffect::LightImpact);
    basic.Play(HapticEffect::Warning);
    EXPECT_EQ(basic.Played(), (std::vector<HapticEffect>{HapticEffect::LightImpact, HapticEffect::Vibrate}));
    EXPECT_STREQ(ToString(HapticEffect::Warning), "Warning");
}

}  // namespace
}  // namespace platform

// The runner's per-frame queries on a winding track of 60 control points.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/spline/spline.h"

using namespace platform;

namespace {

// Points lie 5 units apart in z, from 0 to 295, and sway up to 4 units sideways. For i = 10, z is
// 50 and x is about 2.4.
Spline MakeTrack() {
    std::vector<Vec3> points;
    for (int i = 0; i < 60; ++i) {
        float z = static_cast<float>(i) * 5.0f;
        points.push_back({4.0f * std::sin(z * 0.05f), 0, z});
    }
    return Spline(points);
}

}  // namespace

static void BM_PositionAndTangent(benchmark::State& state) {
    Spline track = MakeTrack();
    float d = 0;
    for (auto _ : state) {
        d += 0.083f;
        // Wraps before the queries, so the distance never exceeds the track's length.
        if (d > track.Length()) d = 0;
        benchmark::DoNotOptimize(track.PositionAtDistance(d));
        benchmark::DoNotOptimize(track.TangentAtDistance(d));
    }
}
BENCHMARK(BM_PositionAndTangent);

static void BM_ClosestDistance(benchmark::State& state) {
    Spline track = MakeTrack();
    float z = 0;
    for (auto _ : state) {
        z += 0.37f;
        // 295 is the z of the last control point, 59 * 5, so the query point stays alongside the
        // track.
        if (z > 295) z = 0;
        benchmark::DoNotOptimize(track.ClosestDistance({1.0f, 0, z}));
    }
}
BENCHMARK(BM_ClosestDistance)->Unit(benchmark::kMicrosecond);

static void BM_Build(benchmark::State& state) {
    // Includes generating the 60 points as well as constructing the spline.
    for (auto _ : state) benchmark::DoNotOptimize(MakeTrack());
}
BENCHMARK(BM_Build)->Unit(benchmark::kMicrosecond);

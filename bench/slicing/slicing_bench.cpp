// Cost of cutting meshes: one cut through a round mesh, and the sixteen cuts of shattering
// one glass pane into shards (two four-way rounds).
#include <benchmark/benchmark.h>

#include "mesh_builders.h"
#include "platform/slicing/mesh_slicer.h"

using namespace platform;

static void BM_SliceSphere(benchmark::State& state) {
    const int rings = static_cast<int>(state.range(0));
    // Twice as many segments as rings, so the argument 12 asks for 12 by 24, and doubling it
    // roughly quadruples the triangles.
    SliceGeometry sphere = slicing_test::MakeSphere(1.0f, rings, rings * 2);
    // The plane is tilted and passes through a point inside the unit sphere, so it always divides
    // the mesh.
    Plane plane = Plane::FromNormalAndPoint(Vec3{0.3f, 1.0f, 0.2f}, Vec3{0.05f, 0.1f, 0});
    for (auto _ : state) {
        auto parts = SliceByPlane(sphere, plane);
        benchmark::DoNotOptimize(parts);
    }
    state.counters["triangles"] = static_cast<double>(sphere.TriangleCount());
}
BENCHMARK(BM_SliceSphere)->Arg(12)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

static void BM_ShatterPane(benchmark::State& state) {
    SliceGeometry pane = slicing_test::MakeBox({0, 1, 0}, {2, 2, 0.05f});
    const Vec3 impact{0.1f, 1.1f, 0};
    const float angles[] = {17, 71, 133, 29, 88, 151, 4, 62};
    for (auto _ : state) {
        // Starts from a fresh copy each time, so the copy is part of the measured cost.
        std::vector<SliceGeometry> pieces{pane};
        SliceOptions options;
        for (int round = 0; round < 4; ++round) {
            std::vector<SliceGeometry> next;
            for (const SliceGeometry& piece : pieces) {
                // Turning the up vector about z keeps the normal in the pane's xy plane, so cuts
                // go straight through the thickness. All planes share the impact point;
                // geometrically, four such lines leave 2, 4, 6, then 8 wedges.
                Vec3 normal = Quat::Euler(0, 0, angles[round]) * Vec3::Up();
                auto parts = SliceByPlane(piece, Plane::FromNormalAndPoint(normal, impact), options);
                // A piece the plane does not split is carried over whole, so no part of the pane
                // is lost.
                if (!parts) {
                    next.push_back(piece);
                    continue;
                }
                next.push_back(std::move(parts->lower));
                next.push_back(std::move(parts->upper));
            }
            pieces = std::move(next);
            // Set after the first round, so only later cuts use this cap setting.
            options.capSubMesh = 1;
        }
        benchmark::DoNotOptimize(pieces);
    }
}
BENCHMARK(BM_ShatterPane)->Unit(benchmark::kMicrosecond);

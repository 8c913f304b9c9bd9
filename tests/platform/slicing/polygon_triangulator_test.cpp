#include <gtest/gtest.h>

#include <set>

#include "platform/slicing/polygon_triangulator.h"

using namespace platform;

namespace {

std::vector<Vec2> Square(float x, float y, float size, bool clockwise) {
    std::vector<Vec2> s{{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    if (clockwise) std::reverse(s.begin(), s.end());
    return s;
}

}  // namespace

TEST(PolygonTriangulator, HolesAndIslandsAreFilledEdgeForEdge) {
    // An outer square with two holes, one of which holds an island; orientations are mixed
    // on purpose since nesting, not winding, decides what is a hole.
    std::vector<std::vector<Vec2>> loops = {
        Square(0, 0, 10, true),
        Square(1, 1, 2, false),
        Square(5, 5, 4, false),
        Square(6.5f, 6.5f, 1, true),
    };
    // A collinear extra point on the outer boundary must be kept, not skipped.
    loops[0].push_back(Vec2{0, 5});

    auto tris = TriangulateLoops(loops);
    auto at = [&](LoopVertex v) { return loops[v.loop][v.index]; };
    float area = 0;
    std::multiset<std::pair<std::pair<size_t, size_t>, std::pair<size_t, size_t>>> edges;
    for (const auto& t : tris) {
        Vec2 a = at(t.a), b = at(t.b), c = at(t.c);
        float signedArea = 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
        EXPECT_GE(signedArea, 0.0f);
        area += signedArea;
        for (auto [p, q] : {std::pair{t.a, t.b}, std::pair{t.b, t.c}, std::pair{t.c, t.a}}) {
            edges.insert({{p.loop, p.index}, {q.loop, q.index}});
        }
    }
    EXPECT_NEAR(area, 100.0f - 4.0f - 16.0f + 1.0f, 1e-3f);
    // Every boundary edge of every loop is an edge of exactly one triangle.
    for (size_t l = 0; l < loops.size(); ++l) {
        for (size_t k = 0; k < loops[l].size(); ++k) {
            std::pair<size_t, size_t> p{l, k}, q{l, (k + 1) % loops[l].size()};
            EXPECT_EQ(edges.count({p, q}) + edges.count({q, p}), 1u) << "loop " << l << " edge " << k;
        }
    }
}

TEST(PolygonTriangulator, ConcaveOutlineAndDegenerateLoops) {
    // A U shape: ear clipping must not cut across the notch.
    std::vector<std::vector<Vec2>> loops = {{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
                                            {{5, 5}, {6, 6}, {7, 7}}};  // no area: ignored
    auto tris = TriangulateLoops(loops);
    float area = 0;
    for (const auto& t : tris) {
        EXPECT_EQ(t.a.loop, 0u);
        Vec2 a = loops[0][t.a.index], b = loops[0][t.b.index], c = loops[0][t.c.index];
        float signedArea = 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
        EXPECT_GT(signedArea, 0.0f);
        area += signedArea;
        // No triangle covers the notch's middle.
        Vec2 centre = (a + b + c) / 3.0f;
        EXPECT_FALSE(centre.x > 1 && centre.x < 2 && centre.y > 1);
    }
    EXPECT_NEAR(area, 7.0f, 1e-4f);
    EXPECT_TRUE(TriangulateLoops({}).empty());
}

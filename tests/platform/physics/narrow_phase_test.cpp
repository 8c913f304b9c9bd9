#include <gtest/gtest.h>

#include "platform/physics/narrow_phase.h"
#include "platform/physics/physics_world.h"

namespace platform {
namespace {

using physics_detail::Collide;
using physics_detail::Manifold;

// A box passing by or into another one, carrying the separating axis from one pose to the next as
// the world does from step to step: every pose must give what a fresh test gives.
TEST(NarrowPhaseTest, ARememberedSeparatingAxisNeverHidesAContact) {
    struct Path {
        const char* name;
        Quat rotationA, rotationB;
        Vec3 from, to;  // centre of b
    };
    const Path paths[] = {
        {"face onto face", {}, {}, {0, 3, 0}, {0, 0.5f, 0}},
        {"edge onto edge", Quat::Euler(0, 45, 0), Quat::Euler(45, 0, 0), {0, 3, 0}, {0, 0.8f, 0}},
        {"corner onto face", {}, Quat::Euler(35, 45, 20), {2.5f, 2.5f, 0}, {0.6f, 0.6f, 0}},
        {"slides along, then across", Quat::Euler(0, 30, 0), Quat::Euler(0, 0, 60), {3, 0, 3}, {-3, 0, 0.2f}},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        PhysicsWorld world;
        PhysicsShape* a = world.CreateShape();
        a->SetBox({}, {1, 1, 1});
        a->SetPose({}, path.rotationA);
        PhysicsShape* b = world.CreateShape();
        b->SetBox({}, {0.6f, 0.4f, 1.5f});
        int axis = -1;
        bool sawApart = false, sawContact = false;
        for (int i = 0; i <= 40; ++i) {
            b->SetPose(Vec3::LerpUnclamped(path.from, path.to, i / 40.0f), path.rotationB);
            for (float margin : {0.0f, 0.05f}) {
                Manifold carried, fresh;
                bool hit = Collide(*a, *b, margin, carried, &axis);
                ASSERT_EQ(hit, Collide(*a, *b, margin, fresh)) << "pose " << i;
                ASSERT_EQ(carried.count, fresh.count) << "pose " << i;
                for (int p = 0; p < fresh.count; ++p) {
                    EXPECT_EQ(carried.points[p].point, fresh.points[p].point);
                    EXPECT_EQ(carried.points[p].normal, fresh.points[p].normal);
                }
                // In contact no axis parts them, and none is remembered.
                if (hit) {
                    EXPECT_EQ(axis, -1) << "pose " << i;
                }
                (hit ? sawContact : sawApart) = true;
            }
        }
        EXPECT_TRUE(sawApart);
        EXPECT_TRUE(sawContact);
    }
}

}  // namespace
}  // namespace platform

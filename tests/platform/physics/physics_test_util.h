#pragma once
// Small builders shared by the physics tests.

#include "platform/physics/physics_world.h"

namespace platform::test {

// A 40 x 40 static box whose top face is y = 0.
inline PhysicsShape* AddGround(PhysicsWorld& world) {
    PhysicsShape* ground = world.CreateShape();
    ground->SetBox({}, {40, 1, 40});
    ground->SetPose({0, -0.5f, 0}, {});
    return ground;
}

inline PhysicsBody* AddBox(PhysicsWorld& world, Vec3 position, Vec3 size, Quat rotation = {}) {
    PhysicsBody* body = world.CreateBody(position, rotation);
    world.CreateShape(body)->SetBox({}, size);
    return body;
}

inline PhysicsBody* AddSphere(PhysicsWorld& world, Vec3 position, float radius) {
    PhysicsBody* body = world.CreateBody(position);
    world.CreateShape(body)->SetSphere({}, radius);
    return body;
}

inline void StepFor(PhysicsWorld& world, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / PhysicsWorld::kFixedStep + 0.5f); ++i) world.Step();
}

// A flat quad in the x-y plane at depth z, from (0, 0) to (w, h), with UVs from 0 to 1.
inline MeshData TexturedQuad(float w, float h, float z = 0) {
    MeshData data;
    data.positions = {{0, 0, z}, {w, 0, z}, {w, h, z}, {0, h, z}};
    data.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    data.indices = {0, 2, 1, 0, 3, 2};
    return data;
}

}  // namespace platform::test

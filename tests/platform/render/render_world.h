/*
 * Spares render tests their set-up: the constructor makes the camera, AddMesh adds objects that
 * can be drawn, and Build turns the world's present state into a frame.
 */
#pragma once
// A small scene for render tests: a World with a camera looking along +Z from the origin.

#include <memory>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace platform::render_test {

struct RenderWorld {
    World world;
    // The render system belongs to the world, so this must stay declared below it.
    RenderSystem& render = RenderSystem::Of(world);
    Camera* camera = nullptr;

    RenderWorld() {
        // The screen is as large as Build's default size, so the camera's own aspect and the
        // frame's agree.
        world.GetInput().SetScreenSize(108, 192);
        GameObject* c = world.CreateGameObject("Camera");
        c->SetTag("MainCamera");
        camera = c->AddComponent<Camera>();
        camera->SetFieldOfView(60);
        camera->SetNearClipPlane(0.1f);
        camera->SetFarClipPlane(100);
    }

    MeshRenderer* AddMesh(std::string name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                          Vec3 position, Transform* parent = nullptr) {
        GameObject* o = world.CreateGameObject(std::move(name), parent);
        o->GetTransform().SetPosition(position);
        o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(material));
        return r;
    }

    // A test can pass another size without changing the screen size set above.
    const RenderFrame& Build(Vec2 size = {108, 192}) { return render.BuildFrame(world, size); }
};

}  // namespace platform::render_test

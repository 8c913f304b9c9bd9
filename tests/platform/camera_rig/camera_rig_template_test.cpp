/*
 * Parses a camera rig from JSON, instantiates it into a World and checks that component fields,
 * references between objects and the resulting pose arrive as written. The camera components are
 * registered before the instantiator is used, and the brain gets its camera only afterwards,
 * through an explicit AddCamera.
 */
#include <gtest/gtest.h>

#include "platform/camera_rig/camera_brain.h"
#include "platform/core/container.h"
#include "platform/scene/world.h"
#include "platform/templates/template.h"

using namespace platform;

TEST(CameraRigTemplate, RigComesFromData) {
    ComponentRegistry registry;
    RegisterCameraRigComponents(registry);
    auto rig = Template::Parse(R"({"objects": [
        {"id": "rig", "name": "Rig"},
        {"id": "main", "name": "Main Camera", "parent": "rig", "components": [
          {"type": "CameraBrain", "m_defaultBlendStyle": "Linear", "m_defaultBlendTime": 0.5}]},
        {"id": "point", "name": "cameraPoint", "parent": "rig", "position": [0, 0, 10]},
        {"id": "mix", "name": "mixing", "parent": "rig", "components": [{"type": "MixingCamera"}]},
        {"id": "runner", "name": "runner", "parent": "mix", "components": [
          {"type": "VirtualCamera", "m_follow": {"ref": "point"}, "m_lookAt": {"ref": "point"},
           "m_followOffset": [0, 2, -4], "m_offsetSpace": "Target", "m_fieldOfView": 40, "m_priority": 5}]}
      ]})",
                               "rig.json");
    ASSERT_TRUE(rig);
    World world;
    Container container;
    TemplateInstantiator instantiator(registry);
    ASSERT_NE(instantiator.Instantiate(*rig, world, container), nullptr);
    auto* brain = world.Find("Rig/Main Camera")->GetComponent<CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->GetDefaultBlend().style, CameraBlendStyle::Linear);
    EXPECT_FLOAT_EQ(brain->GetDefaultBlend().duration, 0.5f);

    auto* runner = world.Find("Rig/mixing/runner")->GetComponent<VirtualCamera>();
    ASSERT_NE(runner, nullptr);
    // The JSON refers to the id "point" while Find walks object names, so equal pointers show that
    // the reference was resolved to this very transform.
    EXPECT_EQ(runner->GetFollow(), &world.Find("Rig/cameraPoint")->GetTransform());
    EXPECT_EQ(runner->GetOffsetSpace(), VirtualCamera::OffsetSpace::Target);
    EXPECT_EQ(runner->GetPriority(), 5);

    auto* mixing = world.Find("Rig/mixing")->GetComponent<MixingCamera>();
    brain->AddCamera(mixing);
    world.StepFrames(2, 0.02f);
    EXPECT_FLOAT_EQ(brain->GetFieldOfView(), 40.0f);
    // The point is at z = 10 and unrotated, so the Target-space offset of -4 gives 10 - 4 = 6. No
    // weights are set, so the mixing camera passes on its first child, the runner.
    EXPECT_NEAR(brain->GetOutput().position.z, 6.0f, 1e-4f);
}

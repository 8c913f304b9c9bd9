// Cameras, lights, meshes, lines, particles and the scene's look described by templates.

#include "platform/render/render_components.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_environment.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"

namespace platform {
namespace {

// Each test starts with an empty world and a registry that knows the render components. Members
// are built in declaration order, so the registry has to stay above the instantiator that is
// constructed from it.
class RenderComponentsTest : public ::testing::Test {
protected:
    // This body runs after the members are built, so the instantiator exists before any type is
    // registered. It still finds the types because it works from this registry and not from an
    // earlier copy of it.
    RenderComponentsTest() { RegisterRenderComponents(registry); }

    // Gives the root object, or null when the text does not parse. Both steps write to the same
    // error list, so a test that passes one sees parse and instantiation errors together. Pass
    // none when the template is expected to be good.
    GameObject* Make(std::string_view json, std::vector<TemplateError>* errors = nullptr) {
        std::shared_ptr<const Template> parsed = Template::Parse(json, "view.json", errors);
        if (!parsed) return nullptr;
        return instantiator.Instantiate(*parsed, world, container, {}, errors);
    }

    World world;
    Container container;
    ComponentRegistry registry;
    TemplateInstantiator instantiator{registry};
};

// The values differ from the ones the next test finds as defaults, so a field that is not carried
// over shows up as a failed comparison.
TEST_F(RenderComponentsTest, ATemplateSetsEveryCameraAndLightField) {
    GameObject* root = Make(R"({"objects": [
      {"id": "cam", "name": "View", "tag": "MainCamera", "components": [{
        "type": "Camera", "m_clearFlags": "DepthOnly", "m_backgroundColor": "#336699",
        "m_cullingMask": 5, "m_orthographic": true, "m_fieldOfView": 40, "m_orthographicSize": 7.5,
        "m_nearClipPlane": 0.5, "m_farClipPlane": 80, "m_viewport": [0, 0.5, 1, 0.5], "m_depth": 3}]},
      {"name": "Sun", "rotation": [50, 30, 0],
       "components": [{"type": "Light", "m_color": [1, 0.5, 0], "m_intensity": 1.5}]}
    ]})");
    ASSERT_NE(root, nullptr);
    Camera* camera = root->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetClearFlags(), CameraClear::DepthOnly);
    Color background;
    // The expected colour goes through the same hex conversion, which lets the comparison be exact
    // instead of allowing for rounding.
    ASSERT_TRUE(Color::FromHex("#336699", background));
    EXPECT_EQ(camera->GetBackgroundColor(), background);
    EXPECT_EQ(camera->GetCullingMask(), 5u);
    EXPECT_TRUE(camera->IsOrthographic());
    EXPECT_EQ(camera->GetFieldOfView(), 40.0f);
    EXPECT_EQ(camera->GetOrthographicSize(), 7.5f);
    EXPECT_EQ(camera->GetNearClipPlane(), 0.5f);
    EXPECT_EQ(camera->GetFarClipPlane(), 80.0f);
    EXPECT_EQ(camera->GetViewport(), (Rect{0, 0.5f, 1, 0.5f}));
    EXPECT_EQ(camera->GetDepth(), 3);
    // The main camera is found through the tag, which the template set along with the name.
    EXPECT_EQ(Camera::Main(world), camera);

    // The view it renders with carries the same values.
    CameraView view = camera->GetView({100, 200});
    EXPECT_TRUE(view.projection.orthographic);
    EXPECT_EQ(view.projection.orthographicSize, 7.5f);
    EXPECT_EQ(view.projection.farClip, 80.0f);
    EXPECT_EQ(view.projection.viewport, (Rect{0, 0.5f, 1, 0.5f}));
    // The aspect is that of the viewport and not of the whole target: 100 wide by 200 * 0.5 = 100
    // high gives 1, where the full target would give 0.5.
    EXPECT_FLOAT_EQ(view.projection.aspect, 1.0f);

    // The first object in the list is the root. "Sun" names no parent, so it hangs under that root
    // as child 0.
    Light* light = root->GetTransform().GetChild(0)->GetGameObject()->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    // A colour written with three numbers gets an alpha of 1.
    EXPECT_EQ(light->GetColor(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(light->GetIntensity(), 1.5f);
    // For two unit vectors a dot product of 1 means the same direction, so this ties the light to
    // its transform without working out what the rotation of 50 and 30 degrees gives.
    EXPECT_NEAR(Vec3::Dot(light->Direction(), light->GetTransform().Forward()), 1.0f, 1e-5f);
}

// Clamping happens without failing the template: a number out of range still gives an object,
// unlike the unknown names and malformed values of the next test.
TEST_F(RenderComponentsTest, FieldsLeftOutKeepTheDefaultsAndOutOfRangeValuesAreClamped) {
    GameObject* root = Make(R"({"objects": [{"components": [
      {"type": "Camera", "m_fieldOfView": 500}, {"type": "Light", "m_intensity": -2}]}]})");
    ASSERT_NE(root, nullptr);
    Camera* camera = root->GetComponent<Camera>();
    // 500 is brought down to the upper limit of 179 degrees, and the view below must hold the
    // clamped number too, not the one that was written.
    EXPECT_EQ(camera->GetFieldOfView(), 179.0f);
    EXPECT_EQ(camera->GetView({10, 10}).projection.fieldOfView, 179.0f);
    EXPECT_EQ(camera->GetClearFlags(), CameraClear::SolidColor);
    EXPECT_EQ(camera->GetNearClipPlane(), 0.3f);
    EXPECT_EQ(camera->GetViewport(), (Rect{0, 0, 1, 1}));
    // A negative intensity ends at 0, so a light can be dark but cannot take light away.
    EXPECT_EQ(root->GetComponent<Light>()->GetIntensity(), 0.0f);
    EXPECT_EQ(root->GetComponent<Light>()->GetColor(), Color::White());
}

// One bad field is enough to refuse the whole template, yet reading goes on after it, so that all
// the mistakes are reported in one go.
TEST_F(RenderComponentsTest, BadValuesAreReportedAndGiveNothing) {
    LogCapture log;
    std::vector<TemplateError> errors;
    EXPECT_EQ(Make(R"({"objects": [{"components": [
      {"type": "Camera", "m_clearFlags": "Skybox", "m_viewport": [0, 0, 1]},
      {"type": "Light", "m_colour": "#fff"}]}]})",
                   &errors),
              nullptr);
    // The three are a clear mode that is not known, a viewport with three numbers where four are
    // needed, and a field name the light does not have. They come in template order, which the
    // indices below rely on. The size is asserted so that those indices exist.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].path.find("m_clearFlags"), std::string::npos);
    EXPECT_NE(errors[1].path.find("m_viewport"), std::string::npos);
    EXPECT_NE(errors[2].path.find("m_colour"), std::string::npos);
}

// The sorting order is set beside the trail's own fields, in the same flat list of names.
TEST_F(RenderComponentsTest, ATemplateSetsATrailWithItsRendererFields) {
    GameObject* root = Make(R"({"objects": [{"components": [{
      "type": "TrailRenderer", "m_sortingOrder": 4, "m_time": 2, "m_minVertexDistance": 0.25,
      "m_startWidth": 0.3, "m_endWidth": 0.1, "m_startColor": "#ff0000", "m_endColor": [0, 0, 1, 0],
      "m_alignment": "TransformZ", "m_emitting": false}]}]})");
    ASSERT_NE(root, nullptr);
    TrailRenderer* trail = root->GetComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->GetSortingOrder(), 4);
    EXPECT_EQ(trail->GetTime(), 2.0f);
    EXPECT_EQ(trail->GetMinVertexDistance(), 0.25f);
    EXPECT_EQ(trail->GetStartWidth(), 0.3f);
    EXPECT_EQ(trail->GetEndWidth(), 0.1f);
    EXPECT_EQ(trail->GetStartColor(), Color::Red());
    EXPECT_EQ(trail->GetEndColor(), (Color{0, 0, 1, 0}));
    EXPECT_EQ(trail->GetAlignment(), LineAlignment::TransformZ);
    EXPECT_FALSE(trail->IsEmitting());

    // Not emitting, it lays no points as it moves.
    for (int frame = 0; frame < 5; ++frame) {
        // Each frame moves the object by 1 unit, four times the minimum distance of 0.25, so the
        // distance rule cannot be what keeps the count at 0.
        root->GetTransform().SetPosition({0, 0, frame * 1.0f});
        world.Step(1 / 60.0f);
    }
    EXPECT_EQ(trail->PositionCount(), 0);
}

// Three filters cover a shape with a size, a shape with segments, and no shape at all.
TEST_F(RenderComponentsTest, AMeshFilterBuildsTheShapeItDescribes) {
    GameObject* root = Make(R"({"objects": [
      {"id": "pencil", "name": "Pencil", "components": [
        {"type": "MeshFilter", "m_shape": "Pencil", "m_size": [0.3, 1.5, 0.3]}, {"type": "MeshRenderer"}]},
      {"name": "Floor", "parent": "pencil", "components": [
        {"type": "MeshFilter", "m_shape": "Plane", "m_size": [8, 1, 4], "m_segments": 2}]},
      {"name": "Empty", "parent": "pencil", "components": [{"type": "MeshFilter"}]}
    ]})");
    ASSERT_NE(root, nullptr);
    const std::shared_ptr<Mesh>& pencil = root->GetComponent<MeshFilter>()->GetSharedMesh();
    ASSERT_NE(pencil, nullptr);
    // The pencil stands on its origin instead of being centred on it: y runs from 0 to the full
    // height of 1.5.
    EXPECT_NEAR(pencil->GetBounds().Min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(pencil->GetBounds().Max().y, 1.5f, 1e-5f);
    // Across the hexagon's corners.
    EXPECT_NEAR(std::max(pencil->GetBounds().Size().x, pencil->GetBounds().Size().z), 0.3f, 1e-5f);
    // Index 0 means that the shape exists and is the first one, which is the index skinned
    // renderers use to set its weight.
    EXPECT_EQ(pencil->GetBlendShapeIndex("Wear"), 0);
    // Two submeshes let the body and the tip have a material each.
    EXPECT_EQ(pencil->SubMeshCount(), 2);

    // Children keep the order of the template, so index 0 is "Floor" and index 1 is "Empty".
    auto child = [&](int index) {
        return root->GetTransform().GetChild(index)->GetGameObject()->GetComponent<MeshFilter>();
    };
    const std::shared_ptr<Mesh>& floor = child(0)->GetSharedMesh();
    ASSERT_NE(floor, nullptr);
    // Two segments along each side make 2 x 2 cells, which need 3 x 3 = 9 vertices.
    EXPECT_EQ(floor->VertexCount(), 9u);
    EXPECT_NEAR(floor->GetBounds().Size().x, 8.0f, 1e-5f);
    EXPECT_NEAR(floor->GetBounds().Size().z, 4.0f, 1e-5f);

    // No shape: nothing until code sets a mesh, which then wins.
    MeshFilter* empty = child(1);
    EXPECT_EQ(empty->GetSharedMesh(), nullptr);
    auto box = MeshBuilder::Box();
    empty->SetSharedMesh(box);
    EXPECT_EQ(empty->GetSharedMesh(), box);
}

// One object carries three components, and each reads its own fields: nested vectors for the line,
// a settings object with ranges and bursts for the particles, and plain values for the scene's
// look.
TEST_F(RenderComponentsTest, LinesParticlesAndTheSceneLookComeFromTemplates) {
    GameObject* root = Make(R"({"objects": [{"name": "Effects", "components": [
      {"type": "LineRenderer", "m_positions": [[0, 0, 0], [1, 0, 0], [1, 0, 1]], "m_loop": true,
       "m_useWorldSpace": false, "m_alignment": "TransformZ"},
      {"type": "ParticleSystem", "m_randomSeed": 7, "m_settings": {
        "looping": false, "maxParticles": 50, "rateOverTime": 0, "shape": "Sphere",
        "startLifetime": {"min": 1, "max": 2}, "startColor": "#ff0000", "bursts": [{"time": 0, "count": 12}]}},
      {"type": "SceneEnvironment", "m_ambient": "#808080", "m_sky": "SolidColor", "m_skyColor": "#0000ff",
       "m_fog": "Linear", "m_fogStart": 5, "m_fogEnd": 50}]}]})");
    ASSERT_NE(root, nullptr);
    auto* line = root->GetComponent<LineRenderer>();
    EXPECT_EQ(line->PositionCount(), 3);
    // The last point is checked because it shows both that the order is kept and that all three
    // numbers of a point are read.
    EXPECT_EQ(line->GetPositions()[2], (Vec3{1, 0, 1}));
    EXPECT_TRUE(line->GetLoop());
    EXPECT_FALSE(line->GetUseWorldSpace());
    EXPECT_EQ(line->GetAlignment(), LineAlignment::TransformZ);

    auto* particles = root->GetComponent<ParticleSystem>();
    EXPECT_EQ(particles->GetRandomSeed(), 7u);
    const ParticleSettings& settings = particles->Settings();
    EXPECT_FALSE(settings.looping);
    EXPECT_EQ(settings.maxParticles, 50);
    EXPECT_EQ(settings.shape, ParticleShape::Sphere);
    EXPECT_EQ(settings.startLifetime.min, 1.0f);
    EXPECT_EQ(settings.startLifetime.max, 2.0f);
    EXPECT_EQ(settings.startColor, Color::Red());
    ASSERT_EQ(settings.bursts.size(), 1u);
    // Bursts are played by stepping the world, not by instantiating. One step is enough for a
    // burst at time 0. The rate of 0 adds nothing to its 12 particles, the shortest lifetime of 1
    // second outlasts the step, and the cap of 50 is not reached.
    world.Step(1 / 60.0f);
    EXPECT_EQ(particles->ParticleCount(), 12) << "the burst plays on awake";

    // The look is read from the world's render system and not from the component, which shows that
    // the values reach the place where frames are built.
    const EnvironmentSettings& environment = RenderSystem::Of(world).Environment();
    EXPECT_EQ(environment.sky.mode, SkyMode::SolidColor);
    EXPECT_EQ(environment.sky.color, Color::Blue());
    EXPECT_EQ(environment.fog.mode, FogMode::Linear);
    EXPECT_EQ(environment.fog.start, 5.0f);
    EXPECT_EQ(environment.fog.end, 50.0f);
    // The hex digits 80 are 128 out of 255, about 0.502, so a tolerance is used where the pure
    // colours above can be compared exactly.
    EXPECT_NEAR(environment.ambient.r, 128 / 255.0f, 1e-6f);
}

// This needs no template or container: the registry alone can read and write the fields of a
// component that code has added.
TEST(RenderComponents, TheDebugConsoleSeesTheFieldsByName) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    ASSERT_NE(registry.Find("Camera"), nullptr);
    // A component can be looked up by its type as well as by its name in templates.
    ASSERT_NE(registry.Find<Light>(), nullptr);
    World world;
    Camera* camera = world.CreateGameObject("View")->AddComponent<Camera>();
    // Values go in as text and are converted to the field's type, here "35" to 35.0.
    EXPECT_TRUE(registry.SetField(*camera, "m_fieldOfView", "35"));
    EXPECT_EQ(camera->GetFieldOfView(), 35.0f);
    // Text comes back in the form a template would use, so the name of an enum value has its
    // quotes.
    EXPECT_EQ(registry.GetFieldText(*camera, "m_clearFlags"), "\"SolidColor\"");
}

}  // namespace
}  // namespace platform

// A framed picture in the meta room: its three looks (locked, waiting for the player's touch,
// uncovered), the layout of each picture id on the canvas slot, and the uncovering.
#include "colouring/picture_model.h"

#include <gtest/gtest.h>

#include "colouring/colouring_components.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/render_components.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"

namespace skrivo {
namespace {

// One frame draws through material slot 1 of its canvas and has settings for pictures 3 and 4
// alone, so every other id is unknown to it. The lower-case ids serve the refs inside the
// template, while the fixture finds the children by their names.
const char* const Frame = R"({"objects": [
  {"id": "root", "name": "Frame", "components": [
    {"type": "PictureModel", "m_renderer": {"ref": "canvas"}, "m_materialIndex": 1,
     "m_pictureRoot": {"ref": "canvas"}, "m_closeRoot": {"ref": "cover"},
     "m_settings": [{"Id": 3, "Tiling": [0.5, 1], "Offset": [0.5, 0]}, {"Id": 4, "Tiling": [1, 1], "Offset": [0, 0]}]}]},
  {"id": "canvas", "name": "Canvas", "parent": "root", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]},
  {"id": "cover", "name": "Cover", "parent": "root"}
]})";

struct PictureModelFixture : ::testing::Test {
    platform::World world;
    platform::ComponentRegistry registry;
    platform::Container container;
    PictureModel* model = nullptr;
    platform::GameObject* canvas = nullptr;
    platform::GameObject* cover = nullptr;

    PictureModelFixture() {
        // Both sets of components are registered before the template is instantiated, since it
        // names each component by a type string.
        platform::RegisterRenderComponents(registry);
        RegisterColouringComponents(registry);
        auto source = platform::Template::Parse(Frame, "frame.json");
        // A fatal ASSERT contains a return and does not compile in a constructor, so the parse is
        // checked with EXPECT.
        EXPECT_TRUE(source);
        platform::TemplateInstantiator instantiator(registry);
        model = instantiator.InstantiateAs<PictureModel>(*source, world, container);
        canvas = model->GetGameObject()->GetTransform().Find("Canvas")->GetGameObject();
        cover = model->GetGameObject()->GetTransform().Find("Cover")->GetGameObject();
    }

    // Reads the layout back from the property block of slot 1, which has to match m_materialIndex
    // in the template. The four numbers are tiling x and y, then offset x and y; all -1 means that
    // no layout has been set.
    platform::Vec4 Layout() const {
        platform::MaterialPropertyBlock block;
        canvas->GetComponent<platform::MeshRenderer>()->GetPropertyBlock(block, 1);
        return block.GetVector("_MainTex_ST", {-1, -1, -1, -1});
    }
};

ColoringItem Item(int32_t id) {
    ColoringItem item;
    item.Id = id;
    return item;
}

TEST_F(PictureModelFixture, ShowsTheCoverUntilThePictureIsUnlockedAndThenLaysItOntoItsCanvasSlot) {
    struct Case {
        bool isUnlock, isManualUnlock, pictureShown;
    };
    // The case that shows the picture has to stay last: the layout checked after the loop is the
    // one it leaves behind.
    for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{false, true, false},
                         Case{true, false, true}}) {
        SCOPED_TRACE(::testing::Message() << "unlocked " << c.isUnlock << ", by hand " << c.isManualUnlock);
        model->Initialize(Item(3), c.isUnlock, c.isManualUnlock);
        EXPECT_EQ(canvas->IsActiveSelf(), c.pictureShown);
        EXPECT_EQ(cover->IsActiveSelf(), !c.pictureShown);
    }
    // Picture 3 takes the right half of its texture: u runs from 0 * 0.5 + 0.5 = 0.5 to 1 * 0.5 +
    // 0.5 = 1.
    EXPECT_EQ(Layout(), (platform::Vec4{0.5f, 1, 0.5f, 0}));
    model->Initialize(Item(4), true, false);  // the same frame, another picture
    EXPECT_EQ(Layout(), (platform::Vec4{1, 1, 0, 0}));
}

TEST_F(PictureModelFixture, UnlockingWithoutACoverAnimatorUncoversAtOnce) {
    model->Initialize(Item(3), true, true);
    EXPECT_EQ(Layout(), (platform::Vec4{-1, -1, -1, -1})) << "not laid out while covered";
    // No frame is stepped after this call, so uncovering and layout must both be finished when it
    // returns.
    model->UnlockPicture();
    EXPECT_FALSE(model->IsUnlocking());
    EXPECT_TRUE(canvas->IsActiveSelf());
    EXPECT_FALSE(cover->IsActiveSelf());
    EXPECT_EQ(Layout(), (platform::Vec4{0.5f, 1, 0.5f, 0}));
}

TEST_F(PictureModelFixture, APictureTheFrameHasNoSettingsForIsReportedAndShownUnscaled) {
    platform::LogCapture log;
    // Neither settings entry is for picture 9, so tiling 1 and offset 0 are used. The log capture
    // has to exist before this call to hear the error.
    model->Initialize(Item(9), true, false);
    EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::Error, "has no settings for picture 9"));
    EXPECT_EQ(Layout(), (platform::Vec4{1, 1, 0, 0}));
}

}  // namespace
}  // namespace skrivo

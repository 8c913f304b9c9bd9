// A busy screen of interface: a list of rows (background, icon, two labels, a button) in
// a vertical layout group under a canvas group. What one frame of it costs.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

// Builds the whole screen in its constructor. The world owns the objects, so the canvas pointer is
// valid only as long as this struct.
struct Screen {
    World world;
    Canvas* canvas = nullptr;

    explicit Screen(int rows) {
        world.GetInput().SetScreenSize(1080, 1920);
        GameObject* root = world.CreateGameObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        RectTransform* list = Add("List", &root->GetTransform(), {1080, 1920});
        list->SetAnchors({0, 0}, {1, 1});
        // With the anchors stretched to the parent's corners, a size delta of zero makes the list
        // as large as the canvas, in place of the fixed size passed to Add.
        list->SetSizeDelta({0, 0});
        list->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
        auto* layout = list->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        layout->SetSpacing(4);
        // Only the width is expanded and controlled; rows keep the height of 60 they are created
        // with.
        layout->SetChildForceExpand(true, false);
        layout->SetChildControlSize(true, false);
        // With a spacing of 4, 30 rows take 30 * 60 + 29 * 4 = 1916 units and just fit a height of
        // 1920, while 120 rows take 7676 and run far past it.
        for (int i = 0; i < rows; ++i) {
            RectTransform* row = Add("Row", &list->GetTransform(), {1000, 60});
            auto* background = row->GetGameObject()->AddComponent<Image>();
            background->SetCornerRadius(12);
            Add("Icon", &row->GetTransform(), {48, 48})->GetGameObject()->AddComponent<Image>();
            auto* title = Add("Title", &row->GetTransform(), {600, 50})->GetGameObject()->AddComponent<Text>();
            // The row number makes each title different, and the price below differs as well, so
            // no two rows show the same texts.
            title->SetText("Picture frame " + std::to_string(i));
            title->SetFontSize(36);
            auto* price = Add("Price", &row->GetTransform(), {200, 50})->GetGameObject()->AddComponent<Text>();
            price->SetText(std::to_string(i * 150) + " coins");
            price->SetFontSize(30);
            RectTransform* buy = Add("Buy", &row->GetTransform(), {140, 50});
            buy->GetGameObject()->AddComponent<Image>();
            buy->GetGameObject()->AddComponent<Button>();
        }
    }

    // Creates an object with a RectTransform under the given parent and returns the rectangle, so
    // that callers can go on to add components to its object.
    RectTransform* Add(const char* name, Transform* parent, Vec2 size) {
        auto* rect = world.CreateGameObject(name, parent)->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }
};

void BM_LayoutAndDraw(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    UiDrawList list;
    // Nothing on the screen changes between iterations, so this measures a still interface being
    // collected again.
    for (auto _ : state) {
        list.Clear();
        screen.canvas->CollectUi(list, {1080, 1920});
        benchmark::DoNotOptimize(list.QuadCount());
    }
    // The list still holds the last iteration's quads, which stand for every iteration since the
    // screen is the same.
    state.counters["quads"] = static_cast<double>(list.QuadCount());
}
BENCHMARK(BM_LayoutAndDraw)->Arg(30)->Arg(120)->Unit(benchmark::kMicrosecond);

void BM_PointerOverUi(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    // Laid out once before the timing, so that the pointer test works on placed rectangles and its
    // time does not include the layout.
    Canvas::ForceUpdateCanvases(screen.world);
    UiSystem& ui = UiSystem::Of(screen.world);
    for (auto _ : state) benchmark::DoNotOptimize(ui.IsPointerOverUI(Vec2{900, 1000}));
}
BENCHMARK(BM_PointerOverUi)->Arg(30)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform

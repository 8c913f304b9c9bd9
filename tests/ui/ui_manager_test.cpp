/*
 * Drives the panel manager with show, hide, update and change requests in a test world that moves
 * only when a test steps its frames. Results are read from three records: the calls that panels
 * log, the events the manager raises and the counters bumped by completion callbacks. A request
 * that needs a load finishes some frames later, so tests wait on a condition with StepUntil and
 * assert afterwards. The call and event records grow through a test, so a test that cares only
 * about later steps clears them first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/game_object.h"
#include "ui/panel_layer.h"
#include "ui/panel_world.h"
#include "ui/ui_manager.h"

namespace skrivo::test {
namespace {

using State = UIPanel::PanelState;

// The counters are raised by the callbacks that tests pass with their requests, so a counter still
// at zero shows that the request was dropped, interrupted or turned into an update.
class UIManagerTest : public PanelWorld {
protected:
    int shown = 0, hidden = 0, changed = 0;
    std::vector<std::string> events;

    // The base set-up has to run first because the handlers attach to its manager. Keys are cut to
    // four characters to keep expectations short: PlainPanel reads as 6c28 and AnimatedPanel as
    // 792b.
    void SetUp() override {
        PanelWorld::SetUp();
        manager->EventPanelShow +=
            [this](const std::string& key) { events.push_back("show " + key.substr(0, 4)); };
        manager->EventPanelHide +=
            [this](const std::string& key) { events.push_back("hide " + key.substr(0, 4)); };
        manager->EventPanelChange +=
            [this](const std::string& key) { events.push_back("change " + key.substr(0, 4)); };
    }
    // Gives the position of the first matching call, for comparing the order of two calls. A call
    // that was never made fails the test here and yields the size of the list, which is past the
    // last real index.
    size_t CallIndex(const std::string& call) const {
        auto found = std::find(PanelCalls().begin(), PanelCalls().end(), call);
        EXPECT_NE(found, PanelCalls().end()) << call;
        return static_cast<size_t>(found - PanelCalls().begin());
    }
};

TEST_F(UIManagerTest, ShowLoadsInitialisesAndShowsThenHideDestroys) {
    manager->ShowPanel(PlainPanel, Data("a"), nullptr, [this] { ++shown; });
    EXPECT_TRUE(manager->IsWaitLoad());
    // Waiting for Idle as well as the callback lets the request finish completely before the state
    // is checked.
    StepUntil([&] { return shown == 1 && Idle(); });
    UIPanel* panel = manager->TryGetPanel(PlainPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->State(), State::Show);
    EXPECT_EQ(panel->PanelId(), PlainPanel);
    EXPECT_EQ(manager->TryGetPanel<TestPanel>(), panel);
    EXPECT_EQ(PanelCalls(),
              (std::vector<std::string>{Call(PlainPanel, "Initialize:a"), Call(PlainPanel, "ShowPanel")}));
    EXPECT_EQ(events, (std::vector<std::string>{"show 6c28"}));

    // This reference does not keep the panel alive; it turns false when the object is destroyed.
    // The manager forgets the panel as soon as the hide returns, while the destruction is checked
    // one frame later.
    platform::Ref<UIPanel> alive(panel);
    manager->HidePanel(PlainPanel, [this] { ++hidden; });
    // No animators: hidden, called back and unloaded within the request.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(manager->TryGetPanel(PlainPanel), nullptr);
    EXPECT_EQ(PanelCalls().back(), Call(PlainPanel, "DeInitialize"));
    EXPECT_EQ(events.back(), "hide 6c28");
    Frame();
    EXPECT_FALSE(alive) << "a hidden panel is destroyed";
    EXPECT_EQ(manager->RunningCount(), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(UIManagerTest, ShowingAShownPanelUpdatesItAtOnceWithoutCallback) {
    ShowAndWait(PlainPanel, Data("a"));
    PanelCalls().clear();
    manager->ShowPanel(PlainPanel, Data("b"), nullptr, [this] { ++shown; });
    EXPECT_EQ(PanelCalls(), (std::vector<std::string>{Call(PlainPanel, "UpdatePanel:b")}));
    // The update has already happened inside ShowPanel. The extra frames give a late callback time
    // to arrive, so that the zero below means something.
    Frame(3);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(events.size(), 1u) << "only the first show raised an event";
}

TEST_F(UIManagerTest, UpdateOfALoadedPanelAndOfAMissingOne) {
    // Updating a panel that is not loaded does nothing: it neither loads the panel nor keeps the
    // data for a later show.
    manager->UpdatePanel(PlainPanel, Data("ignored"));
    EXPECT_TRUE(PanelCalls().empty());
    ShowAndWait(PlainPanel, Data("a"));
    manager->UpdatePanel(PlainPanel, Data("b"));
    EXPECT_EQ(PanelCalls().back(), Call(PlainPanel, "UpdatePanel:b"));
}

TEST_F(UIManagerTest, ALoadHoldsBackTheNextRequestUntilThePanelIsInitialised) {
    manager->ShowPanel(PlainPanel, Data("a"));
    manager->ShowPanel(AnimatedPanel, Data("b"));
    manager->UpdatePanel(PlainPanel, Data("c"));
    // The first show is already running its load, so only the second show and the update count as
    // queued.
    EXPECT_EQ(manager->QueuedCount(), 2u);
    StepUntil([&] { return manager->IsShow(PlainPanel) && manager->IsShow(AnimatedPanel); });
    EXPECT_LT(CallIndex(Call(PlainPanel, "Initialize:a")), CallIndex(Call(AnimatedPanel, "Initialize:b")));
    EXPECT_LT(CallIndex(Call(AnimatedPanel, "Initialize:b")), CallIndex(Call(PlainPanel, "UpdatePanel:c")))
        << "the update waited for the second load, though it needs none itself";
}

TEST_F(UIManagerTest, AnimatedPanelShowsAndHidesThroughItsAnimator) {
    manager->ShowPanel(AnimatedPanel, Data("a"), nullptr, [this] { ++shown; });
    // Stopping at Showing first leaves the load out of the count, so showFrames measures the
    // animation alone.
    StepUntil([&] { return StateOf(AnimatedPanel) == State::Showing; });
    const int showFrames = StepUntil([&] { return StateOf(AnimatedPanel) == State::Show; });
    EXPECT_GT(showFrames, 10) << "the scale-in clip takes about a third of a second";
    StepUntil([&] { return shown == 1 && Idle(); });
    // The path also proves the placement: the panel sits under the layer object named after its
    // order, 2.
    auto* animator = world.Find("UIManager/Layers/PanelLayer_2/AnimatedPanel/Content");
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetComponent<platform::Animator>()->IsInState(0, "ui_panel_anim_show"));

    manager->HidePanel(AnimatedPanel, [this] { ++hidden; });
    // With nothing queued ahead, the hide starts inside the request, so the state has changed
    // before a frame passes.
    EXPECT_EQ(StateOf(AnimatedPanel), State::Hiding);
    StepUntil([&] { return hidden == 1; });
    EXPECT_EQ(manager->TryGetPanel(AnimatedPanel), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"show 792b", "hide 792b"}));
    Frame();
    EXPECT_EQ(world.Find("UIManager/Layers/PanelLayer_2"), nullptr)
        << "the empty layer went with its last panel";
    EXPECT_EQ(manager->LayerCount(), 0u);
}

TEST_F(UIManagerTest, APanelIsLeavingFromItsHideRequestUntilItsAnimationHasPlayed) {
    manager->ShowPanel(AnimatedPanel, Data("a"));
    EXPECT_FALSE(manager->IsAnyPanelLeaving()) << "a panel coming in is not leaving";
    StepUntil([&] { return StateOf(AnimatedPanel) == State::Show && Idle(); });
    EXPECT_FALSE(manager->IsAnyPanelLeaving());

    manager->HidePanel(AnimatedPanel, [this] { ++hidden; });
    int leavingFrames = 0;
    // The manager must already report leaving when HidePanel returns; otherwise the loop never
    // runs and the frame count below fails. The limit of 600 turns a hide that never completes
    // into a failed check instead of an endless loop.
    while (manager->IsAnyPanelLeaving() && leavingFrames < 600) {
        EXPECT_EQ(hidden, 0) << "leaving ends only when the hide has completed";
        Frame();
        ++leavingFrames;
    }
    EXPECT_GT(leavingFrames, 5) << "the hide animation takes a moment";
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(manager->TryGetPanel(AnimatedPanel), nullptr);
    // A hide of a panel that is not there leaves nothing leaving.
    manager->HidePanel(PlainPanel);
    EXPECT_FALSE(manager->IsAnyPanelLeaving());
}

TEST_F(UIManagerTest, AShowDuringTheHideAnimationKeepsThePanel) {
    ShowAndWait(AnimatedPanel, Data("a"));
    UIPanel* panel = manager->TryGetPanel(AnimatedPanel);
    manager->HidePanel(AnimatedPanel, [this] { ++hidden; });
    // Eight frames land in the middle of the hide animation. The assertion that follows stops the
    // test if the panel is no longer hiding, since the show would then not be interrupting
    // anything.
    Frame(8);
    ASSERT_EQ(panel->State(), State::Hiding);
    manager->ShowPanel(AnimatedPanel, Data("b"), nullptr, [this] { ++shown; });
    StepUntil([&] { return shown == 1; });
    // The old hide gets time to do damage: a leftover completion would call back or destroy the
    // panel within these frames.
    Frame(30);
    EXPECT_EQ(hidden, 0) << "the interrupted hide never calls back";
    EXPECT_EQ(manager->TryGetPanel(AnimatedPanel), panel) << "and does not destroy the panel";
    EXPECT_EQ(panel->State(), State::Show);
    EXPECT_EQ(static_cast<TestPanel*>(panel)->Value(), "b");
    // Both shows raise an event, but the interrupted hide raises none, so listeners see two shows
    // in a row without a hide between them.
    EXPECT_EQ(events, (std::vector<std::string>{"show 792b", "show 792b"}));
    // The interrupted hide finished instantly before the panel was initialised again.
    EXPECT_LT(CallIndex(Call(AnimatedPanel, "HidePanel:instant")),
              CallIndex(Call(AnimatedPanel, "Initialize:b")));
}

// The reverse of the previous case. The show is cut short, so it raises neither its event nor its
// callback, and listeners get a hide for a panel whose show was never announced. The panel itself
// still receives its instant show before the hide, so its own calls stay paired.
TEST_F(UIManagerTest, AHideDuringTheShowAnimationCompletesTheShowInstantlyThenHides) {
    manager->ShowPanel(AnimatedPanel, Data("a"), nullptr, [this] { ++shown; });
    StepUntil([&] { return StateOf(AnimatedPanel) == State::Showing; });
    Frame(3);
    manager->HidePanel(AnimatedPanel, [this] { ++hidden; });
    StepUntil([&] { return hidden == 1; });
    Frame(5);
    EXPECT_EQ(shown, 0) << "the interrupted show never calls back";
    EXPECT_EQ(manager->TryGetPanel(AnimatedPanel), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"hide 792b"}));
    EXPECT_LT(CallIndex(Call(AnimatedPanel, "ShowPanel:instant")),
              CallIndex(Call(AnimatedPanel, "HidePanel")));
}

// The same key asked for twice before the first request has finished.
TEST_F(UIManagerTest, SameKeyTwiceWithoutAnimation) {
    int first = 0, second = 0;
    manager->ShowPanel(PlainPanel, Data("a"), nullptr, [&] { ++first; });
    manager->ShowPanel(PlainPanel, Data("b"), nullptr, [&] { ++second; });
    // Only the first callback can be waited for, because the second request ends as an update and
    // drops its own. The frames after it let a wrong second callback show up.
    StepUntil([&] { return first == 1; });
    Frame(3);
    // The second found the panel shown: an update, no callback.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(static_cast<TestPanel*>(manager->TryGetPanel(PlainPanel))->Value(), "b");
    EXPECT_EQ(std::count(PanelCalls().begin(), PanelCalls().end(), Call(PlainPanel, "Initialize:a")), 1);
}

// Unlike the plain panel above, the second request here goes through a full show. Two show events
// and two callbacks tell it apart from the update path, which raises no event and calls nothing
// back.
TEST_F(UIManagerTest, SameKeyTwiceWhileItIsStillShowing) {
    int first = 0, second = 0;
    manager->ShowPanel(AnimatedPanel, Data("a"), nullptr, [&] { ++first; });
    manager->ShowPanel(AnimatedPanel, Data("b"), nullptr, [&] { ++second; });
    StepUntil([&] { return first == 1 && second == 1; });
    // One instance, initialised again with the second data; both requests complete.
    EXPECT_EQ(manager->TryGetPanel<TestPanel>(AnimatedPanel)->Value(), "b");
    EXPECT_EQ(events, (std::vector<std::string>{"show 792b", "show 792b"}));
    EXPECT_EQ(world.FindObjectsOfType<TestPanel>().size(), 1u);
}

// Each case pairs a key that cannot be shown with a text its error line must contain. The failing
// request loses its callback, and the queue has to move on to the next request.
TEST_F(UIManagerTest, PanelsThatFailToLoadAreReportedAndDoNotBlockTheQueue) {
    struct Case {
        const char* key;
        const char* reason;
    };
    const Case cases[] = {{UnknownPanel, "no such panel in the asset catalogue"},
                          {BrokenPanel, "m_layerOrdr"},
                          {NoPanel, "UIPanel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Clearing per case keeps the count of error lines below to the current key.
        log.Clear();
        int failed = 0;
        manager->ShowPanel(c.key, nullptr, nullptr, [&] { ++failed; });
        // Queued behind the failing load, so this panel can only appear if the failure releases
        // the queue.
        manager->ShowPanel(PlainPanel, Data(c.key), nullptr, [this] { ++shown; });
        StepUntil([&] { return manager->IsShow(PlainPanel); });
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(manager->TryGetPanel(c.key), nullptr);
        EXPECT_FALSE(manager->IsWaitLoad());
        size_t naming = 0;
        for (const auto& entry : log.Entries()) {
            if (entry.line.find(c.key) != std::string::npos) {
                ++naming;
                EXPECT_EQ(entry.level, platform::LogLevel::Error);
                EXPECT_NE(entry.line.find(c.reason), std::string::npos) << entry.line;
            }
        }
        EXPECT_EQ(naming, 1u) << "one error line names the panel";
        // PlainPanel has to go before the next case. If it stayed, the next show would be a mere
        // update without a callback, and shown would end at 1 instead of 3.
        manager->HidePanel(PlainPanel);
        Frame();
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(manager->LayerCount(), 0u);
}

// A change keeps the outgoing panel on screen while the incoming one loads and initialises. Only
// then is the old one hidden and unloaded, and the new one is shown last.
TEST_F(UIManagerTest, ChangeLoadsTheIncomingPanelBeforeTheOutgoingOneHides) {
    ShowAndWait(AnimatedPanel, Data("out"));
    events.clear();
    PanelCalls().clear();
    manager->ChangePanel(
        AnimatedPanel, PlainPanel, Data("in"), nullptr, [this] { ++changed; }, false);
    StepUntil([&] { return changed == 1; });
    EXPECT_EQ(PanelCalls(),
              (std::vector<std::string>{Call(PlainPanel, "Initialize:in"), Call(AnimatedPanel, "HidePanel"),
                                        Call(AnimatedPanel, "DeInitialize"), Call(PlainPanel, "ShowPanel")}));
    // A change raises a single event carrying the incoming key; it does not also raise a show and
    // a hide.
    EXPECT_EQ(events, (std::vector<std::string>{"change 6c28"}));
    EXPECT_EQ(manager->TryGetPanel(AnimatedPanel), nullptr);
    EXPECT_TRUE(manager->IsShow(PlainPanel));
}

TEST_F(UIManagerTest, PanelsOfOneOrderShareALayerAndHigherOrdersDrawAbove) {
    ShowAndWait(PlainPanel);
    ShowAndWait(AnimatedPanel);
    // PlainPanel asks for order 1 and AnimatedPanel for order 2, and layers are looked up by that
    // order.
    PanelLayer* low = manager->FindLayer(1);
    PanelLayer* high = manager->FindLayer(2);
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(low->GetGameObject()->GetName(), "PanelLayer_1");
    EXPECT_LT(low->LayerOrder(), high->LayerOrder());
    EXPECT_EQ(manager->TryGetPanel(PlainPanel)->LayerCanvas(), low->GetCanvas());

    // A layer lives only as long as it has a panel. Once emptied it is gone after a frame, and the
    // next show builds it again under the same name.
    manager->HidePanel(PlainPanel);
    Frame();
    EXPECT_EQ(manager->FindLayer(1), nullptr);
    ShowAndWait(PlainPanel);
    ASSERT_NE(manager->FindLayer(1), nullptr);
    EXPECT_EQ(manager->FindLayer(1)->GetGameObject()->GetName(), "PanelLayer_1");
}

TEST_F(UIManagerTest, APanelClassMayChooseItsOrderInCode) {
    ShowAndWait(CodedOrderPanelKey);
    // Finding layer 7 but no layer 1 shows that the order chosen by the class decided the
    // placement.
    ASSERT_NE(manager->FindLayer(7), nullptr);
    EXPECT_EQ(manager->FindLayer(1), nullptr);
    EXPECT_EQ(manager->TryGetPanel(CodedOrderPanelKey)->LayerCanvas(), manager->FindLayer(7)->GetCanvas());
    manager->HidePanel(CodedOrderPanelKey);
    Frame();
    EXPECT_EQ(manager->LayerCount(), 0u);
}

TEST_F(UIManagerTest, AHiddenPanelComesBackAsAFreshInstance) {
    ShowAndWait(PlainPanel, Data("a"));
    // Held across the hide to prove that the second show did not revive the old object: the
    // reference must read false while the key finds a panel again.
    platform::Ref<UIPanel> first(manager->TryGetPanel(PlainPanel));
    manager->HidePanel(PlainPanel);
    Frame();
    ShowAndWait(PlainPanel, Data("b"));
    EXPECT_FALSE(first);
    EXPECT_EQ(manager->TryGetPanel<TestPanel>(PlainPanel)->Value(), "b");
}

TEST_F(UIManagerTest, RequestsFromCallbacksRunAfterTheCallingRequest) {
    // Hiding from the show callback, then showing again from the hide callback.
    manager->ShowPanel(PlainPanel, Data("a"), nullptr, [this] {
        manager->HidePanel(PlainPanel, [this] { manager->ShowPanel(PlainPanel, Data("again")); });
    });
    // The first show could already satisfy IsShow, so the wait also asks for six logged calls:
    // initialise, show, hide and deinitialise for the first round, then initialise and show for
    // the second.
    StepUntil([&] { return manager->IsShow(PlainPanel) && PanelCalls().size() >= 6; });
    Frame(3);
    EXPECT_EQ(manager->TryGetPanel<TestPanel>(PlainPanel)->Value(), "again");
    EXPECT_EQ(events, (std::vector<std::string>{"show 6c28", "hide 6c28", "show 6c28"}));
}

TEST_F(UIManagerTest, HidingAPanelThatIsNotLoadedIsDropped) {
    manager->HidePanel(PlainPanel, [this] { ++hidden; });
    // The outgoing panel is not loaded, so there is nothing to hide, yet the incoming one is still
    // shown. The dropped hide before it must not hold this request up.
    manager->ChangePanel(AnimatedPanel, PlainPanel);
    StepUntil([&] { return manager->IsShow(PlainPanel); });
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(manager->RunningCount(), 0u);
}

TEST_F(UIManagerTest, DestroyingTheManagerUnloadsEveryPanelWithoutEvents) {
    ShowAndWait(PlainPanel);
    manager->ShowPanel(AnimatedPanel);
    // Stops as soon as the second panel is registered, while its show is unfinished. That is why
    // only PlainPanel has a show event at the end.
    StepUntil([&] { return manager->TryGetPanel(AnimatedPanel) != nullptr; });
    PanelCalls().clear();
    world.Destroy(manager->GetGameObject());
    Frame();
    EXPECT_EQ(PanelCalls(), (std::vector<std::string>{Call(AnimatedPanel, "DeInitialize"),
                                                      Call(PlainPanel, "DeInitialize")}))
        << "the last registered panel is unloaded first";
    EXPECT_EQ(events, (std::vector<std::string>{"show 6c28"}));
    EXPECT_TRUE(world.FindObjectsOfType<TestPanel>(true).empty());
}

TEST_F(UIManagerTest, StartPanelsAreShownWhenTheManagerStarts) {
    platform::GameObject* object = world.CreateGameObject("SecondManager");
    // The object stays inactive until injection, the layer template and the start panels are in
    // place, because activating it is what lets the manager start.
    object->SetActive(false);
    auto* second = object->AddComponent<UIManager>();
    container.Inject(*second);
    ASSERT_TRUE(registry->SetField(*second, "m_panelLayerTemplate", "26d7d077871c116c8688a1bcc1435d8c"));
    second->SetStartPanels({PlainPanel});
    object->SetActive(true);
    // Activation does not bring the panel in at once; it arrives over the following frames.
    EXPECT_EQ(second->TryGetPanel(PlainPanel), nullptr);
    StepUntil([&] { return second->IsShow(PlainPanel); });
}

}  // namespace
}  // namespace skrivo::test

namespace skrivo::test {
namespace {

// Destroying the layer object takes its panel along without any request to the manager. The stale
// entry has to read as missing, or the next show would try to update a dead panel instead of
// loading a new one.
TEST_F(UIManagerTest, APanelDestroyedBehindTheManagersBackReadsAsNotLoaded) {
    ShowAndWait(PlainPanel, Data("a"));
    world.Destroy(manager->FindLayer(1)->GetGameObject());
    Frame();
    EXPECT_EQ(manager->TryGetPanel(PlainPanel), nullptr);
    EXPECT_FALSE(manager->IsShow(PlainPanel));
    ShowAndWait(PlainPanel, Data("b"));
    EXPECT_EQ(manager->TryGetPanel<TestPanel>(PlainPanel)->Value(), "b");
    EXPECT_NE(manager->FindLayer(1), nullptr);
}

}  // namespace
}  // namespace skrivo::test

namespace skrivo::test {
namespace {

TEST_F(UIManagerTest, SubscriptionsLiveForTheStageTheyWereMadeIn) {
    platform::ReactiveProperty<int> coins{0};
    // The panel picks this pointer up when it subscribes, so it must be set before the show. It
    // points to a local, so it is cleared as soon as the panel exists; subscriptions already made
    // keep working.
    TestPanelSubscriptions::Coins = &coins;
    TestPanelSubscriptions::inactiveCalls = TestPanelSubscriptions::showCalls = 0;
    manager->ShowPanel(AnimatedPanel, Data("a"));
    StepUntil([&] { return manager->TryGetPanel(AnimatedPanel) != nullptr; });
    TestPanelSubscriptions::Coins = nullptr;
    UIPanel* panel = manager->TryGetPanel(AnimatedPanel);
    // The Show stage begins with the show itself, not when its animation ends.
    EXPECT_EQ(panel->CurrentSubscriptionStage(), SubscriptionStage::Show);
    coins.SetValue(1);
    EXPECT_EQ(TestPanelSubscriptions::inactiveCalls, 2)
        << "the current value on subscribing, then the change";
    EXPECT_EQ(TestPanelSubscriptions::showCalls, 2);

    StepUntil([&] { return manager->IsShow(AnimatedPanel) && Idle(); });
    manager->HidePanel(AnimatedPanel);
    // The stage drops back when the hide begins. The next change therefore reaches only the
    // Inactive subscription, taking its count from 2 to 3 while the Show count stays at 2.
    EXPECT_EQ(panel->CurrentSubscriptionStage(), SubscriptionStage::Inactive);
    coins.SetValue(2);
    EXPECT_EQ(TestPanelSubscriptions::showCalls, 2) << "released when the hide began";
    EXPECT_EQ(TestPanelSubscriptions::inactiveCalls, 3) << "still heard while hiding";
    StepUntil([&] { return manager->TryGetPanel(AnimatedPanel) == nullptr; });
    coins.SetValue(3);
    EXPECT_EQ(TestPanelSubscriptions::inactiveCalls, 3) << "released by DeInitialize";
}

}  // namespace
}  // namespace skrivo::test

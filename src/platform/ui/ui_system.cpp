/*
 * Turns touches into pointer events and answers whether the interface holds a point or a finger.
 * OnFrameBegin lays out the canvases, then runs the tracked touches through Press, Move and
 * Release, which raycast the canvases, walk up from the target to find a handler and deliver
 * events with Send. What Press finds is kept in the touch's Finger, so its up, click and drag
 * events go to those objects later. IsPointerOverUI reads m_handledThisFrame and the captured
 * flag, so its answer for a finger id reflects this frame's events only after OnFrameBegin has
 * run.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/ui/graphic.h"

namespace platform {

namespace {

// The first object from `start` upwards with an enabled component implementing I.
template <class I>
GameObject* FindHandler(GameObject* start) {
    // A null start gives null, which lets callers pass on an empty raycast. From a label inside a
    // button, the walk ends at the button if only that has the handler.
    for (GameObject* o = start; o != nullptr;) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            if (c != nullptr && c->IsEnabled() && !c->IsDestroyed() && dynamic_cast<I*>(c) != nullptr) return o;
        }
        Transform* parent = o->GetTransform().GetParent();
        o = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Calls `call` on every enabled component of `object` that implements I.
template <class I, class F>
void Send(GameObject* object, F&& call) {
    if (object == nullptr || !object->IsActiveInHierarchy()) return;
    // Receivers are collected first, so a handler that adds or removes components does not disturb
    // the loop over them.
    std::vector<Ref<Component>> receivers;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->GetComponentAt(i);
        if (c != nullptr && c->IsEnabled() && dynamic_cast<I*>(c) != nullptr) receivers.emplace_back(c);
    }
    // A handler may destroy or disable the others; each is checked again before its call.
    for (const Ref<Component>& r : receivers) {
        Component* c = r.Get();
        if (c != nullptr && c->IsActiveAndEnabled()) call(*dynamic_cast<I*>(c));
    }
}

// At equal sorting order the lower creation sequence draws first and so lies underneath.
bool DrawsBefore(const Canvas* a, const Canvas* b) {
    int oa = a->EffectiveSortingOrder(), ob = b->EffectiveSortingOrder();
    if (oa != ob) return oa < ob;
    return a->CreationSequence() < b->CreationSequence();
}

}  // namespace

UiSystem& UiSystem::Of(World& world) {
    if (auto* existing = world.GetSystem<UiSystem>()) return *existing;
    return world.AddSystem(std::make_unique<UiSystem>(), kSystemOrder);
}

void UiSystem::RegisterCanvas(Canvas* canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end()) m_canvases.push_back(canvas);
}

void UiSystem::UnregisterCanvas(Canvas* canvas) { std::erase(m_canvases, canvas); }

std::vector<Canvas*> UiSystem::DrawingCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : m_canvases)
        if (c->IsActiveAndEnabled() && c->DrawsItself()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), DrawsBefore);
    return out;
}

std::vector<UiHit> UiSystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<UiHit> hits;
    for (const Canvas* c : DrawingCanvases()) c->Raycast(screenPoint, hits);
    // Canvases were visited bottom first, so reversing puts the topmost hit at the front, where
    // RaycastTop takes it. This needs each canvas to append its own hits bottom first too.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* UiSystem::RaycastTop(Vec2 screenPoint) const {
    std::vector<UiHit> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().object;
}

void UiSystem::AddOverlay(IUiPointerOverlay* overlay) {
    if (overlay != nullptr && std::find(m_overlays.begin(), m_overlays.end(), overlay) == m_overlays.end())
        m_overlays.push_back(overlay);
}

void UiSystem::RemoveOverlay(IUiPointerOverlay* overlay) { std::erase(m_overlays, overlay); }

bool UiSystem::OverlayAt(Vec2 screenPoint) const {
    return std::any_of(m_overlays.begin(), m_overlays.end(),
                       [&](const IUiPointerOverlay* o) { return o->ContainsPointer(screenPoint); });
}

bool UiSystem::IsPointerOverUI(Vec2 screenPoint) const { return OverlayAt(screenPoint) || RaycastTop(screenPoint) != nullptr; }

bool UiSystem::IsPointerOverUI(int fingerId) const {
    // Checked before the position, since the element that took the press or release may be hidden
    // by now.
    if (m_handledThisFrame.count(fingerId) != 0) return true;
    if (auto it = m_fingers.find(fingerId); it != m_fingers.end() && it->second.captured) return true;
    World* world = GetRegisteredWorld();
    const Touch* touch = world != nullptr ? world->GetInput().FindTouch(fingerId) : nullptr;
    return touch != nullptr && IsPointerOverUI(touch->position);
}

bool UiSystem::IsPointerOverUI() const {
    World* world = GetRegisteredWorld();
    if (world == nullptr) return false;
    const Input& input = world->GetInput();
    for (const Touch& t : input.Touches())
        if (IsPointerOverUI(t.fingerId)) return true;
    return input.MousePresent() && IsPointerOverUI(input.MousePosition());
}

void UiSystem::LayOutCanvases() {
    for (Canvas* c : DrawingCanvases())
        if (c->IsRootCanvas()) c->UpdateLayout();
}

void UiSystem::OnDraw(World&) { LayOutCanvases(); }

void UiSystem::OnFrameBegin(World& world) {
    m_handledThisFrame.clear();
    // Laid out before the touches are read, so the raycasts below test current positions.
    LayOutCanvases();

    for (auto& [id, finger] : m_fingers) finger.seen = false;
    for (const Touch& touch : world.GetInput().Touches()) {
        bool began = touch.phase == TouchPhase::Began;
        auto it = m_fingers.find(touch.fingerId);
        if (it == m_fingers.end()) {
            if (!began) continue;  // it went down before the interface was listening
            it = m_fingers.emplace(touch.fingerId, Finger{}).first;
        } else if (began) {
            Release(it->second, true);  // a new press on a finger id never released
            it->second = Finger{};
        }
        Finger& f = it->second;
        f.seen = true;
        f.data.fingerId = touch.fingerId;
        f.data.position = touch.position;
        f.data.delta = touch.deltaPosition;
        switch (touch.phase) {
            case TouchPhase::Began:
                Press(f);
                break;
            case TouchPhase::Moved:
                Move(f, true);
                break;
            case TouchPhase::Stationary:
                Move(f, false);
                break;
            case TouchPhase::Ended:
                // The last movement is delivered first, so a drag gets its final position before
                // OnEndDrag; a zero delta only refreshes the hit and hover.
                Move(f, touch.deltaPosition.SqrLength() > 0);
                Release(f, false);
                break;
            case TouchPhase::Canceled:
                Release(f, true);
                break;
        }
    }
    // Fingers leave the map only here, after their events. One that ended or was canceled this
    // frame is dropped too, so its id can begin afresh later.
    for (auto it = m_fingers.begin(); it != m_fingers.end();) {
        bool done = !it->second.seen;
        if (done) Release(it->second, true);  // vanished without an end
        if (!done) {
            const Touch* t = world.GetInput().FindTouch(it->first);
            done = t == nullptr || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
        }
        it = done ? m_fingers.erase(it) : std::next(it);
    }
}

void UiSystem::Press(Finger& f) {
    f.data.pressPosition = f.data.position;
    f.data.dragging = false;
    // Overlays come before canvases. A captured finger sends no pointer events until it is gone,
    // even if it slides off the overlay.
    if (OverlayAt(f.data.position)) {
        f.captured = true;
        return;
    }
    GameObject* top = RaycastTop(f.data.position);
    f.data.hit.Reset(top);
    if (top == nullptr) return;
    m_handledThisFrame.insert(f.data.fingerId);
    UpdateHover(f, top);
    GameObject* down = FindHandler<IPointerDownHandler>(top);
    GameObject* click = FindHandler<IPointerClickHandler>(top);
    // Without a down handler the click object stands in as the pressed one: it gets no down event,
    // as the Send below uses `down`, but Release still sends it the up event.
    f.press.Reset(down != nullptr ? down : click);
    f.click.Reset(click);
    f.drag.Reset(FindHandler<IDragHandler>(top));
    f.clickEligible = click != nullptr;
    f.data.pressed = f.press;
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(f.data); });
}

void UiSystem::Move(Finger& f, bool moved) {
    if (f.captured) return;
    GameObject* top = RaycastTop(f.data.position);
    f.data.hit.Reset(top);
    // Done even for a still finger, because elements can move, appear or vanish under it.
    UpdateHover(f, top);
    GameObject* drag = f.drag.Get();
    if (drag == nullptr || !moved) return;
    if (!f.data.dragging) {
        bool threshold = false;
        Send<IDragHandler>(drag, [&](IDragHandler& h) { threshold = threshold || h.UseDragThreshold(); });
        // One handler asking for the threshold is enough. At the default of 10, a finger 6 pixels
        // from its press point waits and one at exactly 10 starts. The distance counts from the
        // press, not from the last frame, so slow movement adds up.
        if (threshold && Vec2::Distance(f.data.position, f.data.pressPosition) < m_dragThreshold) return;
        // Dragging something else (a list under a button) takes the press away from the button.
        if (GameObject* press = f.press.Get(); press != nullptr && press != drag) {
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(f.data); });
            // Cleared so that Release sends no second up event. When the pressed object is itself
            // the dragged one, it keeps its press and its click.
            f.press = nullptr;
            f.clickEligible = false;
        }
        f.data.dragging = true;
        Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(f.data); });
    }
    Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(f.data); });
}

void UiSystem::Release(Finger& f, bool canceled) {
    if (f.captured) return;
    // A canceled touch has no target, so no click can follow; up, end of drag and exit are still
    // sent.
    GameObject* top = canceled ? nullptr : RaycastTop(f.data.position);
    f.data.hit.Reset(top);
    if (GameObject* press = f.press.Get()) {
        m_handledThisFrame.insert(f.data.fingerId);
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(f.data); });
    }
    GameObject* click = f.click.Get();
    // Both walks must end at the same object: pressing a button's label and releasing on its icon
    // still clicks, releasing outside the button does not.
    if (!canceled && f.clickEligible && click != nullptr && click == FindHandler<IPointerClickHandler>(top)) {
        m_handledThisFrame.insert(f.data.fingerId);
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(f.data); });
    }
    if (GameObject* drag = f.drag.Get(); drag != nullptr && f.data.dragging) {
        Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnEndDrag(f.data); });
    }
    // Cleared after the events, so up, click and end handlers can still read that a drag was on.
    f.data.dragging = false;
    UpdateHover(f, nullptr);
    f.press = nullptr;
    f.click = nullptr;
    f.drag = nullptr;
}

void UiSystem::UpdateHover(Finger& f, GameObject* top) {
    GameObject* enter = FindHandler<IPointerEnterHandler>(top);
    GameObject* previous = f.hover.Get();
    // Compares handlers, not raw targets: sliding between two children of one handler sends
    // neither exit nor enter.
    if (enter == previous) return;
    if (previous != nullptr) Send<IPointerExitHandler>(previous, [&](IPointerExitHandler& h) { h.OnPointerExit(f.data); });
    f.hover.Reset(enter);
    if (enter != nullptr) Send<IPointerEnterHandler>(enter, [&](IPointerEnterHandler& h) { h.OnPointerEnter(f.data); });
}

}  // namespace platform

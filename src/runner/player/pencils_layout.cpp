/*
 * Keeps the pencils of one row in numbered slots and moves them into place. AddItem picks a free
 * slot and either places the pencil or starts a Fly routine; RemoveItem only empties a slot, and
 * RebuildLayout closes gaps with new flights. A flight checks m_itemsDict every frame and gives up
 * once its slot holds something else. AddItem and RemoveItem keep m_currentItemsCount, on which
 * IsFull and IsEmpty rest. Init has to run before pencils are added, since it creates the slots.
 */
#include "runner/player/pencils_layout.h"

#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "runner/pencils/pencil.h"
#include "runner/player/player_controller.h"

namespace skrivo {

void PencilsLayout::Describe(platform::FieldList<PencilsLayout>& fields) {
    fields.Add("m_itemsCount", &PencilsLayout::m_itemsCount);
    fields.Add("m_itemSize", &PencilsLayout::m_itemSize);
    fields.Add("m_flyPencilCurve", &PencilsLayout::m_flyPencilCurve);
}

void PencilsLayout::Init(PlayerController* playerController, bool isActiveLayer) {
    m_playerController = platform::Ref<PlayerController>(playerController);
    m_isActiveLayer = isActiveLayer;
    m_itemsDict.clear();
    // An empty slot keeps its key with a null reference, because AddItem takes a missing key to
    // mean that there is no such slot.
    for (int k = 0; k < m_itemsCount; ++k) m_itemsDict[k] = nullptr;
}

void PencilsLayout::DeInit() {
    for (auto& [slot, pencil] : m_itemsDict) {
        if (Pencil* p = pencil.Get()) GetWorld().Destroy(p->GetGameObject());
    }
    m_itemsDict.clear();
}

void PencilsLayout::Finished() {
    for (auto& [slot, pencil] : m_itemsDict) {
        if (Pencil* p = pencil.Get()) p->Finished();
    }
}

void PencilsLayout::GetItems(std::vector<Pencil*>& list) const {
    for (const auto& [slot, pencil] : m_itemsDict) {
        if (Pencil* p = pencil.Get()) list.push_back(p);
    }
}

// With 5 slots of size 1, slot 0 lies at x = -2, slot 2 at 0 and slot 4 at 2.
platform::Vec3 PencilsLayout::SlotPosition(int slot) const {
    return {m_itemSize * static_cast<float>(slot - m_itemsCount / 2), 0.0f, 0.0f};
}

int PencilsLayout::SlotOf(const Pencil* pencil) const {
    for (const auto& [slot, held] : m_itemsDict) {
        // Empty slots also read as nullptr, so without this test a null pencil would be found in
        // the first empty one.
        if (pencil != nullptr && held.Get() == pencil) return slot;
    }
    return -1;
}

Pencil* PencilsLayout::ItemAt(int slot) const {
    auto it = m_itemsDict.find(slot);
    return it != m_itemsDict.end() ? it->second.Get() : nullptr;
}

bool PencilsLayout::HasItem(const Pencil* pencil) const {
    return SlotOf(pencil) >= 0;
}

void PencilsLayout::AddItem(Pencil* pencil, bool immediate) {
    if (pencil == nullptr || IsFull()) return;
    const int c = m_itemsCount / 2;
    int index = -1;
    // Tries the distances 0, 1, 2 from the middle, so 5 slots fill in the order 2, 1, 3, 0, 4.
    for (int d = 0; d <= c && index < 0; ++d) {
        if (c - d >= 0 && ItemAt(c - d) == nullptr && m_itemsDict.count(c - d) != 0) {
            index = c - d;
        } else if (c + d < m_itemsCount && ItemAt(c + d) == nullptr && m_itemsDict.count(c + d) != 0) {
            index = c + d;
        }
    }
    if (index < 0) {
        platform::Log::Error("Something wrong with finding index! Layout {0}", GetGameObject()->GetName());
        return;
    }
    m_itemsDict[index] = platform::Ref<Pencil>(pencil);
    ++m_currentItemsCount;
    // The parent is set first because both branches below work in the row's local coordinates.
    pencil->GetTransform().SetParent(&GetTransform(), true);
    if (immediate) {
        pencil->StartFly(m_playerController.Get());
        pencil->GetTransform().SetLocalPosition(SlotPosition(index));
        pencil->GetTransform().SetLocalRotation(m_currentAngle);
        pencil->CompleteFly(m_isActiveLayer);
    } else {
        StartFlying(pencil, index);
    }
}

void PencilsLayout::StartFlying(Pencil* pencil, int slot) {
    auto running = m_flights.find(slot);
    if (running != m_flights.end() && running->second) StopRoutine(running->second);
    m_flights[slot] = StartRoutine(Fly(platform::Ref<Pencil>(pencil), slot));
}

// The pencil may be destroyed between frames, so it is fetched again after each wait. Leaving
// early skips CompleteFly; a pencil moved to another slot is completed by its new flight.
platform::Routine PencilsLayout::Fly(platform::Ref<Pencil> pencil, int slot) {
    if (Pencil* p = pencil.Get()) {
        p->StartFly(m_playerController.Get());
    } else {
        co_return;
    }
    platform::Transform& transform = pencil.Get()->GetTransform();
    const platform::Vec3 start = transform.GetLocalPosition();
    const platform::Quat startRotation = transform.GetLocalRotation();
    float elapsed = 0.0f;
    while (elapsed < kFlyDuration) {
        elapsed += GetWorld().GetTime().DeltaTime();
        const float v = m_flyPencilCurve.Evaluate(elapsed / kFlyDuration);
        // Clamping stops curve values outside 0..1 from carrying the pencil past its slot. At t =
        // 0.5 a pencil flying from x = -2 to 0 is at -1.
        const float t = platform::Clamp01(v);
        Pencil* p = pencil.Get();
        if (p == nullptr || ItemAt(slot) != p) co_return;
        p->GetTransform().SetLocalPosition(start + (SlotPosition(slot) - start) * t);
        p->GetTransform().SetLocalRotation(platform::Quat::Slerp(startRotation, m_currentAngle, t));
        co_await platform::NextFrame();
    }
    if (Pencil* p = pencil.Get(); p != nullptr && ItemAt(slot) == p) p->CompleteFly(m_isActiveLayer);
}

void PencilsLayout::RemoveItem(Pencil* pencil) {
    const int slot = SlotOf(pencil);
    if (slot < 0) {
        platform::Log::Error("Something wrong with removing item! Layout {0}", GetGameObject()->GetName());
        return;
    }
    pencil->GetTransform().SetParent(nullptr, true);
    m_itemsDict[slot] = nullptr;
    --m_currentItemsCount;
}

// Walks inward from both ends: 5 slots are tried in the order 0, 4, 1, 3, 2.
Pencil* PencilsLayout::GetLastItem() const {
    const int c = m_itemsCount / 2;
    for (int k = 0; k <= c; ++k) {
        if (Pencil* p = ItemAt(k)) return p;
        if (Pencil* p = ItemAt(m_itemsCount - 1 - k)) return p;
    }
    return nullptr;
}

// `from` must be occupied and `to` free; the pencil count does not change. A flight still running
// for `from` ends itself at its slot check.
void PencilsLayout::ChangeItemPosition(int from, int to) {
    Pencil* pencil = ItemAt(from);
    m_itemsDict[to] = platform::Ref<Pencil>(pencil);
    m_itemsDict[from] = nullptr;
    StartFlying(pencil, to);
}

// Fills each free slot, from the middle out, with the nearest pencil farther out, left before
// right. With pencils in slots 0 and 4 of 5, 0 moves to 2, then 4 moves to 1, and slot 3 finds
// nothing left to take.
void PencilsLayout::RebuildLayout() {
    const int c = m_itemsCount / 2;
    for (int i = 0; i <= c; ++i) {
        for (int target : {c - i, c + i}) {
            if (target < 0 || target >= m_itemsCount || ItemAt(target) != nullptr) continue;
            for (int n = 0; i + n < c; ++n) {
                const int left = c - 1 - i - n;
                const int right = c + 1 + i + n;
                if (left >= 0 && ItemAt(left) != nullptr) {
                    ChangeItemPosition(left, target);
                    break;
                }
                if (right < m_itemsCount && ItemAt(right) != nullptr) {
                    ChangeItemPosition(right, target);
                    break;
                }
            }
        }
    }
}

void PencilsLayout::SetAngle(float angle) {
    m_currentAngle = platform::Quat::AngleAxis(angle, platform::Vec3::Forward());
    for (auto& [slot, pencil] : m_itemsDict) {
        Pencil* p = pencil.Get();
        // A flying pencil is skipped because Fly turns it toward m_currentAngle itself; setting it
        // here would make it jump.
        if (p != nullptr && p->CurrentState() != Pencil::State::FlyToPlayer) {
            p->GetTransform().SetLocalRotation(m_currentAngle);
        }
    }
}

void PencilsLayout::RecalculateLayout() {
    for (auto& [slot, pencil] : m_itemsDict) {
        if (Pencil* p = pencil.Get()) p->GetTransform().SetLocalPosition(SlotPosition(slot));
    }
}

}  // namespace skrivo

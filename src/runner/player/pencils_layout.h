#pragma once
// One row of the runner's pencils: a fixed number of slots across the track, centred on the
// runner and filled from the middle outward. The first row of the runner is the active layer
// (its pencils draw); the later rows sit behind and above it.

#include <map>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/templates/fields.h"
#include "platform/tween/animation_curve.h"

namespace skrivo {

class Pencil;
class PlayerController;

class PencilsLayout : public platform::Component {
public:
    static constexpr float kFlyDuration = 0.5f;

    static void Describe(platform::FieldList<PencilsLayout>& fields);

    void Init(PlayerController* playerController, bool isActiveLayer);
    // Destroys the pencils of the row and forgets the slots.
    void DeInit();
    void Finished();
    void GetItems(std::vector<Pencil*>& list) const;
    // Takes the slot nearest the centre (left first); immediate places it at once, otherwise
    // it flies in over 0.5 s.
    void AddItem(Pencil* pencil, bool immediate);
    void RemoveItem(Pencil* pencil);
    // The outermost pencil, the left end first at equal distance; nullptr when empty.
    Pencil* GetLastItem() const;
    bool HasItem(const Pencil* pencil) const;
    // Pulls pencils inward to close the gaps, centre first.
    void RebuildLayout();
    // Leans every settled pencil of the row by `angle` degrees about the direction of travel.
    void SetAngle(float angle);
    // Puts every pencil at its slot at once.
    void RecalculateLayout();

    int MaxItemsCount() const { return m_itemsCount; }
    int CurrentItemsCount() const { return m_currentItemsCount; }
    bool IsFull() const { return m_currentItemsCount == m_itemsCount; }
    bool IsEmpty() const { return m_currentItemsCount == 0; }
    bool IsActiveLayer() const { return m_isActiveLayer; }
    // The slot index holding the pencil, or -1.
    int SlotOf(const Pencil* pencil) const;
    Pencil* ItemAt(int slot) const;
    platform::Vec3 SlotPosition(int slot) const;
    void SetItemsCount(int count) { m_itemsCount = count; }

private:
    void ChangeItemPosition(int from, int to);
    void StartFlying(Pencil* pencil, int slot);
    platform::Routine Fly(platform::Ref<Pencil> pencil, int slot);

    int m_itemsCount = 5;
    float m_itemSize = 1.0f;
    platform::AnimationCurve m_flyPencilCurve;

    std::map<int, platform::Ref<Pencil>> m_itemsDict;
    std::map<int, platform::RoutineHandle> m_flights;
    int m_currentItemsCount = 0;
    platform::Ref<PlayerController> m_playerController;
    bool m_isActiveLayer = false;
    platform::Quat m_currentAngle = platform::Quat::Identity();
};

}  // namespace skrivo

#pragma once
// The broad phase of a PhysicsWorld: every pair of shapes whose padded bounds overlap (closed
// intervals on all three axes), except two shapes of one body and two shapes without a body.
//
// Most shapes of a level rest: the track and what stands on it, still kinematic bodies,
// sleeping ones. Those whose bounds stayed put are kept in a resting set, sorted once along
// one axis together with the overlaps among them. Each step only the other entries (moving
// ones, and resting ones whose bounds or body changed) are sorted and swept, among themselves
// and against the resting set. The resting set is rebuilt when enough entries came to rest
// outside it. The pairs found are the same as a sweep over everything would find.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class PhysicsBody;
class PhysicsShape;

namespace physics_detail {

struct BroadPhaseEntry {
    PhysicsShape* shape;
    PhysicsBody* body;
    uint32_t id;
    Vec3 min, max;  // padded world bounds
};

class BroadPhase {
public:
    static constexpr uint32_t kNone = 0xffffffffu;

    // Gathers the entries of one step.
    void Clear() { m_entries.clear(); }
    void Add(const BroadPhaseEntry& entry) { m_entries.push_back(entry); }
    const std::vector<BroadPhaseEntry>& Entries() const { return m_entries; }

    // Sorts this step's entries into resting and moving ones and finds the overlaps of the
    // moving ones.
    void Update();

    // Overlaps among the resting set, by key (see Key). The owner may keep its own verdict on
    // a pair in `checked`, `wanted` and `trigger`; a rebuilt set starts them over at zero.
    struct RestingPair {
        uint64_t key;
        uint32_t a, b;  // resting slots; a holds the lower id
        uint32_t checked = 0;
        bool wanted = false, trigger = false;
    };
    std::vector<RestingPair>& RestingPairs() { return m_restingPairs; }
    // The entry of a resting slot this step, or kNone when its shape is not here unmoved.
    uint32_t EntryOf(uint32_t slot) const { return m_entryOf[slot]; }

    // Overlaps of this step with at least one moving entry, as indices into Entries().
    struct Pair {
        uint32_t a, b;
    };
    const std::vector<Pair>& MovingPairs() const { return m_pairs; }

    // Shapes kept in the resting set right now.
    size_t RestingCount() const { return m_resting.size(); }

    static uint64_t Key(uint32_t a, uint32_t b) {
        return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
    }

private:
    static bool Overlap(const BroadPhaseEntry& l, const BroadPhaseEntry& r) {
        return !(r.min.x > l.max.x || l.min.x > r.max.x || r.min.y > l.max.y || l.min.y > r.max.y ||
                 r.min.z > l.max.z || l.min.z > r.max.z);
    }
    float Along(const Vec3& v) const { return m_axis == 0 ? v.x : m_axis == 1 ? v.y : v.z; }
    // Splits this step's entries into resting ones (marked live) and moving ones.
    void Classify();
    bool WantsRebuild() const;
    void Rebuild();
    int ChooseAxis() const;
    void FindLongEntries();
    void SortMoving();
    void SweepMoving();
    void SweepMovingAgainstResting();

    std::vector<BroadPhaseEntry> m_entries;  // this step, in creation order
    std::vector<BroadPhaseEntry> m_resting;  // sorted along the axis
    std::vector<RestingPair> m_restingPairs;
    std::vector<uint32_t> m_entryOf;         // per resting slot
    std::vector<uint8_t> m_long;             // per resting slot: tested against every moving entry
    std::vector<uint32_t> m_longSlots;
    std::vector<float> m_restMin, m_restMax; // per resting slot, along the axis
    std::vector<float> m_reachBefore;        // per resting slot: furthest end of a short one up to it
    std::vector<float> m_extents;            // scratch for rebuilding
    std::vector<uint32_t> m_moving;          // entries outside the resting set
    std::vector<uint8_t> m_rests;            // per entry: in the resting set, or bounds as in the step before
    std::vector<Pair> m_pairs;
    size_t m_liveCount = 0;
    size_t m_stillOutside = 0;               // moving entries whose bounds did not change
    int m_axis = 2;
};

}  // namespace physics_detail
}  // namespace platform

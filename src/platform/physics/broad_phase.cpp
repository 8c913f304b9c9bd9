#include "platform/physics/broad_phase.h"

#include <algorithm>

#include "platform/physics/shape.h"

namespace platform::physics_detail {

namespace {
// Entries that came to rest outside the resting set before it is rebuilt: a few stay in the
// per-step sweep, which costs less than sorting everything again.
constexpr size_t kRestedBeforeRebuild = 16;
}  // namespace

void BroadPhase::Update() {
    m_pairs.clear();
    Classify();
    if (WantsRebuild()) {
        Rebuild();
        Classify();
    }
    SortMoving();
    SweepMoving();
    SweepMovingAgainstResting();
}

void BroadPhase::Classify() {
    m_entryOf.assign(m_resting.size(), kNone);
    m_moving.clear();
    m_rests.resize(m_entries.size());
    m_liveCount = 0;
    m_stillOutside = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const BroadPhaseEntry& e = m_entries[i];
        PhysicsShape& shape = *e.shape;
        const bool still = shape.m_broadSeen && shape.m_broadMin == e.min && shape.m_broadMax == e.max;
        shape.m_broadSeen = true;
        shape.m_broadMin = e.min;
        shape.m_broadMax = e.max;
        m_rests[i] = still;
        // A slot of another shape (the set was rebuilt without this one) or bounds that changed
        // since the set was built leave the shape to the per-step sweep.
        const size_t slot = static_cast<size_t>(shape.m_broadSlot);
        if (shape.m_broadSlot >= 0 && slot < m_resting.size()) {
            const BroadPhaseEntry& r = m_resting[slot];
            if (r.shape == e.shape && r.body == e.body && r.min == e.min && r.max == e.max) {
                m_entryOf[slot] = static_cast<uint32_t>(i);
                m_rests[i] = 1;
                ++m_liveCount;
                continue;
            }
        }
        m_moving.push_back(static_cast<uint32_t>(i));
        if (still) ++m_stillOutside;
    }
}

bool BroadPhase::WantsRebuild() const {
    if (m_stillOutside == 0) return false;
    // Enough came to rest outside, or most of the set went away (disabled, destroyed, moving).
    return m_stillOutside >= kRestedBeforeRebuild || m_stillOutside * 4 >= m_liveCount ||
           m_liveCount * 2 < m_resting.size();
}

int BroadPhase::ChooseAxis() const {
    // Sweep along the axis the fixed shapes (the track and what stands on it) spread most over:
    // sorted across a track, nearly every pair would overlap on the sweep axis. A body that flies
    // far off does not pick the axis.
    Vec3 sum;
    Vec3 sumSquares;
    int counted = 0;
    for (int pass = 0; pass < 2 && counted == 0; ++pass) {
        for (const BroadPhaseEntry& e : m_entries) {
            if (pass == 0 && e.body != nullptr) continue;
            const Vec3 c = (e.min + e.max) * 0.5f;
            sum += c;
            sumSquares += Vec3(c.x * c.x, c.y * c.y, c.z * c.z);
            ++counted;
        }
    }
    const float n = static_cast<float>(std::max(counted, 1));
    const Vec3 mean = sum / n;
    const Vec3 variance = sumSquares / n - Vec3(mean.x * mean.x, mean.y * mean.y, mean.z * mean.z);
    return variance.z > variance.x ? (variance.z > variance.y ? 2 : 1) : (variance.x > variance.y ? 0 : 1);
}

void BroadPhase::Rebuild() {
    m_axis = ChooseAxis();
    m_resting.clear();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_rests[i]) m_resting.push_back(m_entries[i]);
    }
    std::sort(m_resting.begin(), m_resting.end(), [this](const BroadPhaseEntry& l, const BroadPhaseEntry& r) {
        const float a = Along(l.min), b = Along(r.min);
        return a < b || (a == b && l.id < r.id);
    });
    m_restingPairs.clear();
    for (size_t i = 0; i < m_resting.size(); ++i) {
        const BroadPhaseEntry& ei = m_resting[i];
        ei.shape->m_broadSlot = static_cast<int32_t>(i);
        const float end = Along(ei.max);
        for (size_t j = i + 1; j < m_resting.size(); ++j) {
            const BroadPhaseEntry& ej = m_resting[j];
            if (Along(ej.min) > end) break;
            if (ei.body == ej.body || !Overlap(ei, ej)) continue;
            const bool iFirst = ei.id < ej.id;
            m_restingPairs.push_back({Key(ei.id, ej.id), static_cast<uint32_t>(iFirst ? i : j),
                                      static_cast<uint32_t>(iFirst ? j : i)});
        }
    }
    std::sort(m_restingPairs.begin(), m_restingPairs.end(),
              [](const RestingPair& l, const RestingPair& r) { return l.key < r.key; });
}

void BroadPhase::SortMoving() {
    std::sort(m_moving.begin(), m_moving.end(), [this](uint32_t li, uint32_t ri) {
        const BroadPhaseEntry& l = m_entries[li];
        const BroadPhaseEntry& r = m_entries[ri];
        const float a = Along(l.min), b = Along(r.min);
        return a < b || (a == b && l.id < r.id);
    });
}

void BroadPhase::SweepMoving() {
    for (size_t i = 0; i < m_moving.size(); ++i) {
        const BroadPhaseEntry& ei = m_entries[m_moving[i]];
        const float end = Along(ei.max);
        for (size_t j = i + 1; j < m_moving.size(); ++j) {
            const BroadPhaseEntry& ej = m_entries[m_moving[j]];
            if (Along(ej.min) > end) break;
            if (ei.body == ej.body || !Overlap(ei, ej)) continue;
            m_pairs.push_back({m_moving[i], m_moving[j]});
        }
    }
}

void BroadPhase::SweepMovingAgainstResting() {
    if (m_moving.empty() || m_liveCount == 0) return;
    // Each pair is found from the side that starts first along the axis (the moving one on a
    // tie): a moving entry scans the resting ones that start within it, and a resting entry
    // the moving ones that start strictly within it.
    size_t first = 0;  // first resting entry starting at or after the moving one
    for (uint32_t mi : m_moving) {
        const BroadPhaseEntry& m = m_entries[mi];
        const float start = Along(m.min), end = Along(m.max);
        while (first < m_resting.size() && Along(m_resting[first].min) < start) ++first;
        for (size_t r = first; r < m_resting.size(); ++r) {
            const BroadPhaseEntry& e = m_resting[r];
            if (Along(e.min) > end) break;
            if (m_entryOf[r] == kNone || e.body == m.body || !Overlap(e, m)) continue;
            m_pairs.push_back({mi, m_entryOf[r]});
        }
    }
    size_t next = 0;  // first moving entry starting strictly after the resting one
    for (size_t r = 0; r < m_resting.size(); ++r) {
        if (m_entryOf[r] == kNone) continue;
        const BroadPhaseEntry& e = m_resting[r];
        const float start = Along(e.min), end = Along(e.max);
        while (next < m_moving.size() && Along(m_entries[m_moving[next]].min) <= start) ++next;
        for (size_t k = next; k < m_moving.size(); ++k) {
            const BroadPhaseEntry& m = m_entries[m_moving[k]];
            if (Along(m.min) > end) break;
            if (e.body == m.body || !Overlap(e, m)) continue;
            m_pairs.push_back({m_entryOf[r], m_moving[k]});
        }
    }
}

}  // namespace platform::physics_detail

#include "platform/physics/broad_phase.h"

#include <algorithm>
#include <limits>

#include "platform/physics/shape.h"

namespace platform::physics_detail {

namespace {
// Entries that came to rest outside the resting set before it is rebuilt: a few stay in the
// per-step sweep, which costs less than sorting everything again.
constexpr size_t kRestedBeforeRebuild = 16;
// Resting entries longer than this many times the median along the axis count as long.
constexpr float kLongFactor = 4.0f;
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
        // A slot of another shape (the set was rebuilt without this one) or bounds that changed
        // since the set was built leave the shape to the per-step sweep.
        const size_t slot = static_cast<size_t>(shape.m_broadSlot);
        if (shape.m_broadSlot >= 0 && slot < m_resting.size()) {
            const BroadPhaseEntry& r = m_resting[slot];
            if (r.shape == e.shape && r.body == e.body && r.min == e.min && r.max == e.max) {
                m_entryOf[slot] = static_cast<uint32_t>(i);
                m_rests[i] = 1;
                ++m_liveCount;
                // Should it leave the set, it has moved: its first step outside is not still.
                shape.m_broadSeen = false;
                continue;
            }
        }
        const bool still = shape.m_broadSeen && shape.m_broadMin == e.min && shape.m_broadMax == e.max;
        shape.m_broadSeen = true;
        shape.m_broadMin = e.min;
        shape.m_broadMax = e.max;
        m_rests[i] = still;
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
    FindLongEntries();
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

void BroadPhase::FindLongEntries() {
    // Long entries (a floor under the whole level) are few and tested against every moving
    // entry. For the others, m_reachBefore[i] is the furthest end among slots up to i, so that
    // a moving entry looks back only as far as something could still reach it.
    const size_t n = m_resting.size();
    m_restMin.resize(n);
    m_restMax.resize(n);
    std::vector<float>& extents = m_extents;
    extents.resize(n);
    for (size_t i = 0; i < n; ++i) {
        m_restMin[i] = Along(m_resting[i].min);
        m_restMax[i] = Along(m_resting[i].max);
        extents[i] = m_restMax[i] - m_restMin[i];
    }
    float limit = std::numeric_limits<float>::infinity();
    if (n > 0) {
        auto middle = extents.begin() + static_cast<std::ptrdiff_t>(n / 2);
        std::nth_element(extents.begin(), middle, extents.end());
        limit = kLongFactor * std::max(*middle, 0.0f);
    }
    m_long.assign(n, 0);
    m_longSlots.clear();
    m_reachBefore.resize(n);
    float reach = -std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < n; ++i) {
        if (!(m_restMax[i] - m_restMin[i] <= limit)) {
            m_long[i] = 1;
            m_longSlots.push_back(static_cast<uint32_t>(i));
        } else {
            reach = std::max(reach, m_restMax[i]);
        }
        m_reachBefore[i] = reach;
    }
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
    const size_t n = m_resting.size();
    auto test = [this](size_t r, uint32_t mi) {
        const BroadPhaseEntry& e = m_resting[r];
        const BroadPhaseEntry& m = m_entries[mi];
        if (m_entryOf[r] == kNone || e.body == m.body || !Overlap(e, m)) return;
        m_pairs.push_back({mi, m_entryOf[r]});
    };
    for (uint32_t mi : m_moving) {
        const BroadPhaseEntry& m = m_entries[mi];
        const float start = Along(m.min), end = Along(m.max);
        const size_t from =
            static_cast<size_t>(std::lower_bound(m_restMin.begin(), m_restMin.end(), start) - m_restMin.begin());
        // Short entries starting within the moving one...
        for (size_t r = from; r < n && m_restMin[r] <= end; ++r) {
            if (!m_long[r]) test(r, mi);
        }
        // ...and those starting before it that still reach it: stop where none before reaches.
        for (size_t r = from; r > 0 && m_reachBefore[r - 1] >= start; --r) {
            if (!m_long[r - 1] && m_restMax[r - 1] >= start) test(r - 1, mi);
        }
        for (uint32_t r : m_longSlots) test(r, mi);
    }
}

}  // namespace platform::physics_detail

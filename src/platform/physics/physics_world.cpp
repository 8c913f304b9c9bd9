/*
 * Simulates rigid bodies in steps and answers ray casts. A step turns forces and targets into
 * velocities, gathers candidate pairs, builds their contacts, solves for impulses, moves the
 * bodies and finally decides which may sleep. Pairs link one step to the next: old and new lists,
 * both sorted by key, are merged to tell enter, stay and exit apart and to carry impulses over.
 * Edits between steps end affected pairs at once and queue exits. m_solverIndex is shared by
 * Solve, IntegratePositions and UpdateSleep, which therefore depend on running in that order.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <limits>

#include "platform/core/log.h"
#include "platform/physics/geometry.h"
#include "platform/physics/narrow_phase.h"

namespace platform {

using namespace physics_detail;

namespace {
constexpr float kSleepDelay = 0.4f;        // seconds below the threshold before a body sleeps
constexpr float kPushFactor = 0.4f;        // share of the overlap removed per step
// Passes of the overlap removal, separate from the m_iterations passes that solve velocities.
constexpr int kPushIterations = 4;
constexpr float kPenetrationSlop = 0.005f; // overlap left alone, so resting contacts do not jitter
// A new contact point takes over the impulses of an old one only if it lies closer than this.
constexpr float kWarmStartDistance = 0.05f;
constexpr float kMaxSpeculative = 2.0f;    // metres of look-ahead for fast bodies

// A shape without a body gives null here and so counts as fixed. Sleeping bodies still count as
// dynamic; callers test for sleep themselves.
bool Dynamic(const PhysicsBody* b) { return b && !b->IsKinematic(); }

float Combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb) {
    // With a bounciness of 0.2 set to Average and 0.8 set to Multiply, Multiply has the higher
    // value and the result is 0.16. The order of the enum values is therefore part of the
    // behaviour.
    PhysicMaterialCombine mode = static_cast<int>(ma) > static_cast<int>(mb) ? ma : mb;
    switch (mode) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    // Reached only with a mode outside the enum, which is treated as Average.
    return (a + b) * 0.5f;
}
}  // namespace

// A pair of nearby shapes kept from step to step. It exists while its manifold has points;
// `touching` is stricter, because a solid pair may hold points that are still ahead of the
// contact. Events follow `touching`, the solver follows the points.
struct PhysicsWorld::Pair {
    uint64_t key = 0;
    PhysicsShape* a = nullptr;
    PhysicsShape* b = nullptr;
    bool trigger = false;
    bool touching = false;
    // Place of this step's event in m_events, so that Solve can add the impulse afterwards; -1
    // when there is none.
    int eventIndex = -1;
    Manifold manifold;
    // Totals from the last solve, index for index with manifold.points, used to warm start the
    // next one.
    float normalImpulse[kMaxManifoldPoints] = {};
    float tangentImpulse[kMaxManifoldPoints][2] = {};
};

// What FindCandidates hands to UpdatePairs. The list must be sorted by key, or the merge there
// would report exits and enters for pairs that merely changed places.
struct PhysicsWorld::Candidate {
    uint64_t key;
    PhysicsShape* a;
    PhysicsShape* b;
    bool trigger;
};

// One constrained direction of a contact point: everything the inner loop needs, precomputed.
struct PhysicsWorld::SolverRow {
    Vec3 dir;
    Vec3 angularA, angularB;  // rA x dir, rB x dir
    Vec3 spinA, spinB;        // inverse inertia times those: the angular response to a unit impulse
    // Turns a wanted change of speed along `dir` into an impulse; zero when neither side can
    // respond.
    float mass = 0;
    // The running total over the iterations, not the change made by the last one.
    float impulse = 0;
};

struct PhysicsWorld::SolverContact {
    SolverRow normal, tangent[2];
    float target;    // wanted normal velocity (negative: allowed approach)
    float push;      // separating speed that removes the overlap, applied to positions only
    // Running total of the push passes, held at zero or above like the normal impulse.
    float pushImpulse;
    float approach;  // normal velocity before solving, for restitution
    float restitution;
    float friction;  // zero while not yet touching
};

struct PhysicsWorld::SolverPair {
    // Points into m_pairs, so that vector must not grow or shrink while Solve runs.
    Pair* pair;
    int bodyA, bodyB;  // slots in Scratch::bodies; 0 for a side that does not move
    int first, count;
};

// Buffers kept between steps so their memory is reused. Some also carry data: `bodies` must
// survive from Solve to IntegratePositions, and `broad` and `parted` from one step to the next.
struct PhysicsWorld::Scratch {
    struct BodySlot {
        PhysicsBody* body;
        Vec3 invMass;
        Mat3 invInertia;
        Vec3 com;
        Vec3 velocity, angularVelocity;
        Vec3 pushVelocity, pushAngularVelocity;  // not kept: moves the body out of overlaps only
    };
    BroadPhase broad;
    std::vector<Candidate> movingCandidates;
    std::vector<BodySlot> bodies;
    std::vector<SolverPair> pairs;
    std::vector<SolverContact> contacts;
    std::vector<Pair> nextPairs;
    // Pairs the narrow phase found parted, by key, with the axis that parted them: tried first
    // in the next step. Only last step's candidates are kept.
    struct Parted {
        uint64_t key;
        int axis;
    };
    std::vector<Parted> parted, nextParted;
    std::vector<int> islands;
    struct IslandState {
        // `quiet` holds until an awake member has rested for less than kSleepDelay; `active` means
        // a member was above the energy threshold in this very step. An island can be neither
        // while it settles.
        bool quiet = true, active = false;
    };
    std::vector<IslandState> islandState;
};

PhysicsWorld::PhysicsWorld() : m_scratch(std::make_unique<Scratch>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsBody* PhysicsWorld::CreateBody(Vec3 position, Quat rotation) {
    // The world owns the body. The vector holds pointers, so the address returned stays the same
    // when the vector grows.
    m_bodies.push_back(std::unique_ptr<PhysicsBody>(new PhysicsBody(this, m_nextBodyId++)));
    PhysicsBody* body = m_bodies.back().get();
    body->m_position = position;
    body->m_rotation = rotation.Normalized();
    return body;
}

void PhysicsWorld::DestroyBody(PhysicsBody* body) {
    if (!body) return;
    // Must run while the shapes are still attached: it walks the body's shape list, and PushExit
    // reads the body's velocity.
    EndPairsOfBody(body);
    // Its shapes stay where they are, now fixed in the world.
    for (PhysicsShape* s : body->m_shapes) {
        // The world pose is read before the shape is detached and then becomes its local pose, as
        // a shape without a body is placed directly in the world.
        const WorldShape& w = s->World();
        s->m_body = nullptr;
        s->m_localPosition = w.position;
        s->m_localRotation = w.rotation;
        s->MarkMoved();
    }
    body->m_shapes.clear();
    // Resting pairs cache their WantsPair verdict, which depends on the bodies; losing one makes
    // those verdicts stale.
    PairFilterChanged();
    auto it = std::find_if(m_bodies.begin(), m_bodies.end(), [body](const auto& p) { return p.get() == body; });
    if (it != m_bodies.end()) m_bodies.erase(it);
}

PhysicsShape* PhysicsWorld::CreateShape(PhysicsBody* body) {
    m_shapes.push_back(std::unique_ptr<PhysicsShape>(new PhysicsShape(this, m_nextShapeId++)));
    PhysicsShape* shape = m_shapes.back().get();
    if (body) SetShapeBody(shape, body);
    return shape;
}

void PhysicsWorld::DestroyShape(PhysicsShape* shape) {
    if (!shape) return;
    // Comes first because it needs the shape's id and body. The exits it queues are caught by the
    // loop below as well.
    EndPairsOf(shape, true);
    // Queued events outlive the shape. Their pointers are nulled so that nobody follows them,
    // while idA and idB still tell which shapes were meant.
    for (ContactEvent& e : m_events) {
        if (e.a == shape) e.a = nullptr;
        if (e.b == shape) e.b = nullptr;
    }
    if (shape->m_body) {
        auto& list = shape->m_body->m_shapes;
        list.erase(std::remove(list.begin(), list.end(), shape), list.end());
        shape->m_body->MassChanged();
        shape->m_body->WakeUp();
    }
    uint32_t id = shape->Id();
    // A key packs two shape ids into its upper and lower 32 bits, and this one may be in either
    // half. Removing entries keeps the rest sorted, which the binary searches need.
    m_ignoredPairs.erase(std::remove_if(m_ignoredPairs.begin(), m_ignoredPairs.end(),
                                        [id](uint64_t k) { return uint32_t(k >> 32) == id || uint32_t(k) == id; }),
                         m_ignoredPairs.end());
    auto it = std::find_if(m_shapes.begin(), m_shapes.end(), [shape](const auto& p) { return p.get() == shape; });
    if (it != m_shapes.end()) m_shapes.erase(it);
}

void PhysicsWorld::SetShapeBody(PhysicsShape* shape, PhysicsBody* body) {
    if (!shape || shape->m_body == body) return;
    // Ends the pairs while the shape still belongs to the old body, so the exits report that
    // body's velocity. New contacts start as enters.
    EndPairsOf(shape, true);
    if (PhysicsBody* old = shape->m_body) {
        old->m_shapes.erase(std::remove(old->m_shapes.begin(), old->m_shapes.end(), shape), old->m_shapes.end());
        old->MassChanged();
        old->WakeUp();
    }
    shape->m_body = body;
    PairFilterChanged();
    if (body) {
        // Kept in creation order so that mass properties sum up the same way every time.
        auto& list = body->m_shapes;
        list.insert(std::upper_bound(list.begin(), list.end(), shape,
                                     [](const PhysicsShape* l, const PhysicsShape* r) { return l->Id() < r->Id(); }),
                    shape);
        body->MassChanged();
        body->WakeUp();
    }
    shape->MarkMoved();
}

void PhysicsWorld::ShapeChanged(PhysicsShape* shape) {
    // Makes isStill fail for this shape, so UpdatePairs builds its contacts anew even if nothing
    // changed place.
    shape->m_moved = true;
    if (PhysicsBody* body = shape->m_body) {
        body->MassChanged();
        body->WakeUp();
    }
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    m_gravity = gravity;
    // Step skips sleeping bodies before it applies gravity, so without this they would hang where
    // they are under the new value.
    for (auto& b : m_bodies) b->WakeUp();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    m_layers.IgnoreLayerCollision(a, b, ignore);
    // Without this, pairs of resting shapes would keep the verdict they got under the old layer
    // setting.
    PairFilterChanged();
}

void PhysicsWorld::IgnoreCollision(PhysicsShape* a, PhysicsShape* b, bool ignore) {
    if (!a || !b || a == b) return;
    uint64_t key = Key(a->Id(), b->Id());
    // The list is sorted and free of duplicates: lower_bound gives both the answer to whether the
    // key is present and the place to insert it. Asking twice for the same thing changes nothing.
    auto it = std::lower_bound(m_ignoredPairs.begin(), m_ignoredPairs.end(), key);
    bool present = it != m_ignoredPairs.end() && *it == key;
    if (ignore && !present) m_ignoredPairs.insert(it, key);
    if (!ignore && present) m_ignoredPairs.erase(it);
    PairFilterChanged();
}

bool PhysicsWorld::GetIgnoreCollision(const PhysicsShape* a, const PhysicsShape* b) const {
    if (!a || !b) return false;
    return std::binary_search(m_ignoredPairs.begin(), m_ignoredPairs.end(), Key(a->Id(), b->Id()));
}

std::span<const ContactPointData> PhysicsWorld::Points(const ContactEvent& event) const {
    // An event kept beyond ClearEvents can name a range that is no longer stored; it then gets an
    // empty span. The span returned otherwise refers to m_eventPoints and lasts until that vector
    // changes.
    if (event.firstPoint + event.pointCount > m_eventPoints.size()) return {};
    return {m_eventPoints.data() + event.firstPoint, event.pointCount};
}

size_t PhysicsWorld::ContactPairCount() const { return m_pairs.size(); }

void PhysicsWorld::ClearEvents() {
    m_events.clear();
    m_eventPoints.clear();
}

// --- pairs -------------------------------------------------------------------------------

void PhysicsWorld::PushExit(const Pair& pair) {
    ContactEvent e;
    e.type = pair.trigger ? ContactEventType::TriggerExit : ContactEventType::CollisionExit;
    e.a = pair.a;
    e.b = pair.b;
    e.idA = pair.a->Id();
    e.idB = pair.b->Id();
    e.firstPoint = static_cast<uint32_t>(m_eventPoints.size());
    Vec3 va = pair.a->Body() ? pair.a->Body()->Velocity() : Vec3();
    Vec3 vb = pair.b->Body() ? pair.b->Body()->Velocity() : Vec3();
    // Motion of b as seen from a; a side without a body counts as standing still.
    e.relativeVelocity = vb - va;
    m_events.push_back(e);
}

void PhysicsWorld::EndPairsOf(const PhysicsShape* shape, bool wakeOthers) {
    bool any = false;
    for (Pair& p : m_pairs) {
        if (p.a != shape && p.b != shape) continue;
        any = true;
        // Queued before the pass that cancels events, which is why that pass has to spare exits.
        if (p.touching) PushExit(p);
        if (wakeOthers) {
            // The other body may have been resting on this shape, and asleep it would not notice
            // that its support is gone.
            if (PhysicsBody* b = (p.a == shape ? p.b : p.a)->Body()) b->WakeUp();
        }
    }
    if (!any) return;
    // Whatever this step still had to say about these pairs is void now.
    for (ContactEvent& e : m_events) {
        bool isExit = e.type == ContactEventType::TriggerExit || e.type == ContactEventType::CollisionExit;
        // An enter or stay still waiting in the queue is marked and not erased: Dispatch may be in
        // the middle of the list, and erasing would shift the events under its cursor.
        if ((e.a == shape || e.b == shape) && !isExit) e.cancelled = true;
    }
    m_pairs.erase(std::remove_if(m_pairs.begin(), m_pairs.end(),
                                 [shape](const Pair& p) { return p.a == shape || p.b == shape; }),
                  m_pairs.end());
}

void PhysicsWorld::EndPairsOfBody(const PhysicsBody* body) {
    for (PhysicsShape* s : body->m_shapes) EndPairsOf(s, true);
}

// Decides from bodies, layers and flags, without geometry. For resting pairs the answer is cached,
// so a new condition here also needs a PairFilterChanged call wherever its input can change.
bool PhysicsWorld::WantsPair(const PhysicsShape* a, const PhysicsShape* b, bool& trigger) const {
    PhysicsBody* ba = a->Body();
    PhysicsBody* bb = b->Body();
    if (!ba && !bb) return false;
    // Both null was ruled out above, so equality means two shapes of one body, which must not push
    // each other.
    if (ba == bb) return false;
    if (!m_layers.CanCollide(a->Layer(), b->Layer())) return false;
    trigger = a->IsTrigger() || b->IsTrigger();
    if (!trigger) {
        // Solid contacts need a side that can be moved. Two kinematic bodies give no pair here,
        // though they do when one shape is a trigger.
        bool da = Dynamic(ba), db = Dynamic(bb);
        if (!da && !db) return false;
        if (!a->IsSolidFor(da) || !b->IsSolidFor(db)) return false;
    }
    // Last: the search through the ignored pairs costs the most.
    return m_ignoredPairs.empty() || !GetIgnoreCollision(a, b);
}

void PhysicsWorld::FindCandidates(float dt) {
    BroadPhase& broad = m_scratch->broad;
    broad.Clear();
    for (const auto& owned : m_shapes) {
        PhysicsShape* s = owned.get();
        if (!s->Enabled()) continue;
        PhysicsBody* body = s->Body();
        if (body && !body->DetectCollisions()) continue;
        const WorldShape& w = s->World();
        float pad = m_contactOffset;
        // Widens the box by the distance covered in this step, so a fast body is paired before it
        // reaches an obstacle. At 10 m/s and a step of 0.02 s that is 0.2 m; at 200 m/s it would
        // be 4 m and is cut to 2.
        if (body) pad += std::min(body->Velocity().Length() * dt, kMaxSpeculative);
        Vec3 p(pad, pad, pad);
        broad.Add({s, body, s->Id(), w.min - p, w.max + p});
    }
    broad.Update();
    // Pairs with a moving shape, checked every step.
    const std::vector<BroadPhaseEntry>& entries = broad.Entries();
    std::vector<Candidate>& moving = m_scratch->movingCandidates;
    moving.clear();
    for (const BroadPhase::Pair& found : broad.MovingPairs()) {
        PhysicsShape* a = entries[found.a].shape;
        PhysicsShape* b = entries[found.b].shape;
        // Puts the lower id first, so a pair has the same a and b in each step. Otherwise the
        // normal could flip and stored impulses would push the wrong way.
        if (a->Id() > b->Id()) std::swap(a, b);
        bool trigger = false;
        if (!WantsPair(a, b, trigger)) continue;
        moving.push_back({Key(a->Id(), b->Id()), a, b, trigger});
    }
    std::sort(moving.begin(), moving.end(), [](const Candidate& l, const Candidate& r) { return l.key < r.key; });
    // Pairs of resting shapes keep their verdict until something it depends on changes; they
    // come sorted by key, and the two lists merge into one sorted by key.
    m_candidates.clear();
    auto next = moving.begin();
    for (BroadPhase::RestingPair& rp : broad.RestingPairs()) {
        // Entries are rebuilt each step, so a resting pair has to look up where its shapes are
        // now. A shape that is disabled or whose body does not detect collisions was not added
        // above.
        const uint32_t ea = broad.EntryOf(rp.a), eb = broad.EntryOf(rp.b);
        if (ea == BroadPhase::kNone || eb == BroadPhase::kNone) continue;
        PhysicsShape* a = entries[ea].shape;
        PhysicsShape* b = entries[eb].shape;
        // A version that differs from the current one means a filter input changed since the last
        // check; while it stays equal, WantsPair is not called.
        if (rp.checked != m_pairFilterVersion) {
            rp.checked = m_pairFilterVersion;
            rp.wanted = WantsPair(a, b, rp.trigger);
        }
        if (!rp.wanted) continue;
        // Moving keys 3 and 9 with resting key 5 come out as 3, 5, 9. The moving pairs beyond the
        // last resting one are appended after the loop.
        for (; next != moving.end() && next->key < rp.key; ++next) m_candidates.push_back(*next);
        m_candidates.push_back({rp.key, a, b, rp.trigger});
    }
    m_candidates.insert(m_candidates.end(), next, moving.end());
}

void PhysicsWorld::UpdatePairs(float dt) {
    // Three lists sorted by key are walked side by side: candidates, last step's pairs and the
    // parted axes. Each index only moves forward, so finding a pair's past needs no search.
    auto& next = m_scratch->nextPairs;
    next.clear();
    size_t oldIndex = 0;
    const auto& parted = m_scratch->parted;
    auto& nextParted = m_scratch->nextParted;
    nextParted.clear();
    size_t partedIndex = 0;
    auto isStill = [](const PhysicsShape* s) {
        // Still means nothing about the shape can have changed the contact: not moved by hand, and
        // fixed, asleep or kinematic with no velocity. An awake dynamic body does not qualify,
        // however slow it is.
        if (s->m_moved) return false;
        const PhysicsBody* b = s->Body();
        return !b || b->IsSleeping() || (b->IsKinematic() && b->Velocity() == Vec3() && b->AngularVelocity() == Vec3());
    };
    // A sleeping body wakes when its partner pushes it: an awake body with energy, or a shape
    // that was moved by hand. Quiet neighbours settling down leave it asleep.
    auto pushes = [this](const PhysicsShape* s) {
        const PhysicsBody* b = s->Body();
        if (Dynamic(b)) {
            return !b->IsSleeping() && b->KineticEnergyPerMass() > m_sleepThreshold;
        }
        return s->m_moved || (b && (b->Velocity() != Vec3() || b->AngularVelocity() != Vec3()));
    };
    auto wakeByPartner = [&](PhysicsShape* a, PhysicsShape* b) {
        if (Dynamic(a->Body()) && a->Body()->IsSleeping() && pushes(b)) a->Body()->WakeUp();
        if (Dynamic(b->Body()) && b->Body()->IsSleeping() && pushes(a)) b->Body()->WakeUp();
    };
    // Copies the manifold into the shared point array, as the pair itself may change or vanish
    // before the event is read. The impulse is not known yet; Solve fills it in through
    // eventIndex.
    auto pushEvent = [&](Pair& p, ContactEventType type) {
        ContactEvent e;
        e.type = type;
        e.a = p.a;
        e.b = p.b;
        e.idA = p.a->Id();
        e.idB = p.b->Id();
        e.firstPoint = static_cast<uint32_t>(m_eventPoints.size());
        e.pointCount = static_cast<uint32_t>(p.manifold.count);
        for (int i = 0; i < p.manifold.count; ++i) m_eventPoints.push_back(p.manifold.points[i]);
        Vec3 va = p.a->Body() ? p.a->Body()->Velocity() : Vec3();
        Vec3 vb = p.b->Body() ? p.b->Body()->Velocity() : Vec3();
        e.relativeVelocity = vb - va;
        p.eventIndex = static_cast<int>(m_events.size());
        m_events.push_back(e);
    };
    for (const Candidate& c : m_candidates) {
        // Old pairs with a smaller key than the candidate have no successor. With old keys 3, 5, 9
        // and candidates 5, 9, pair 3 ends here before 5 is matched.
        while (oldIndex < m_pairs.size() && m_pairs[oldIndex].key < c.key) {
            Pair& gone = m_pairs[oldIndex++];
            if (gone.touching) PushExit(gone);
            // A sleeper that rested on a shape which has moved away must wake, or it would stay in
            // mid-air.
            wakeByPartner(gone.a, gone.b);
        }
        Pair* old = oldIndex < m_pairs.size() && m_pairs[oldIndex].key == c.key ? &m_pairs[oldIndex++] : nullptr;
        if (old && old->trigger != c.trigger) {
            // Became a trigger pair or stopped being one: end the old kind of contact first.
            if (old->touching) PushExit(*old);
            // With no past, the pair is reported as an enter of the new kind and starts without
            // old impulses.
            old = nullptr;
        }
        // Built in place; dropped again below when the shapes turn out apart.
        Pair& pair = next.emplace_back();
        if (old && isStill(c.a) && isStill(c.b)) {
            pair = *old;  // nothing moved: the last contacts still hold
        } else {
            pair.key = c.key;
            pair.a = c.a;
            pair.b = c.b;
            pair.trigger = c.trigger;
            PhysicsBody* ba = c.a->Body();
            PhysicsBody* bb = c.b->Body();
            // Triggers get no margin and so report real overlap only. Solid pairs look ahead by
            // the distance they can close in this step: at 30 m/s and 0.02 s that adds 0.6 m,
            // which lets the solver stop a body before it passes through.
            float margin = 0;
            if (!c.trigger) {
                Vec3 va = ba ? ba->Velocity() : Vec3();
                Vec3 vb = bb ? bb->Velocity() : Vec3();
                margin = m_contactOffset + std::min((vb - va).Length() * dt, kMaxSpeculative);
            }
            while (partedIndex < parted.size() && parted[partedIndex].key < c.key) ++partedIndex;
            const bool wasParted = partedIndex < parted.size() && parted[partedIndex].key == c.key;
            int axis = wasParted ? parted[partedIndex].axis : -1;
            // The outcome is read from manifold.count, which is 0 in a new Pair. `axis` goes in as
            // last step's hint and comes out as the one to remember.
            Collide(*c.a, *c.b, margin, pair.manifold, &axis);
            if (axis >= 0) nextParted.push_back({c.key, axis});
            if (c.trigger) {
                pair.touching = pair.manifold.count > 0;
            } else {
                // Points within the margin but not within m_contactOffset keep the pair for the
                // solver without raising an event.
                pair.touching = pair.manifold.count > 0 && pair.manifold.MinSeparation() < m_contactOffset;
            }
            if (old && !c.trigger) {
                // Warm start each point from the nearest point of the last step.
                for (int i = 0; i < pair.manifold.count; ++i) {
                    // Distances are compared squared, so the limit is 0.0025. A point with no old
                    // one inside it keeps the zero impulses of a new Pair.
                    float best = kWarmStartDistance * kWarmStartDistance;
                    for (int j = 0; j < old->manifold.count; ++j) {
                        float d = (old->manifold.points[j].point - pair.manifold.points[i].point).SqrLength();
                        if (d < best) {
                            best = d;
                            pair.normalImpulse[i] = old->normalImpulse[j];
                            pair.tangentImpulse[i][0] = old->tangentImpulse[j][0];
                            pair.tangentImpulse[i][1] = old->tangentImpulse[j][1];
                        }
                    }
                }
            }
            if (!c.trigger && pair.touching) wakeByPartner(c.a, c.b);
        }
        // A pair copied from the last step still holds an index into events that Step has cleared.
        pair.eventIndex = -1;
        bool wasTouching = old && old->touching;
        if (pair.touching) {
            if (c.trigger) {
                pushEvent(pair, wasTouching ? ContactEventType::TriggerStay : ContactEventType::TriggerEnter);
            } else {
                pushEvent(pair, wasTouching ? ContactEventType::CollisionStay : ContactEventType::CollisionEnter);
            }
        } else if (wasTouching) {
            PushExit(*old);
        }
        // Touching requires points, so a pair dropped here has raised no enter or stay. Dropping
        // the others keeps far pairs out of m_pairs.
        if (pair.manifold.count == 0) next.pop_back();
    }
    // Old pairs beyond the last candidate key have ended too; with no candidates at all, that is
    // the whole old list.
    while (oldIndex < m_pairs.size()) {
        Pair& gone = m_pairs[oldIndex++];
        if (gone.touching) PushExit(gone);
        wakeByPartner(gone.a, gone.b);
    }
    m_pairs.swap(next);
    m_scratch->parted.swap(nextParted);
}

// --- solver ------------------------------------------------------------------------------

void PhysicsWorld::Solve(float dt) {
    // Sequential impulses: contacts are solved one after another, each seeing the velocities its
    // predecessors left, and repeated passes bring them into agreement. All of it works on copies
    // in Scratch::bodies, which go back to the bodies at the end.
    Scratch& sc = *m_scratch;
    sc.bodies.clear();
    sc.pairs.clear();
    sc.contacts.clear();
    // UpdateSleep left list positions in this field; taken for slots, they would point at the
    // wrong bodies.
    for (auto& owned : m_bodies) owned->m_solverIndex = -1;
    // Slot 0 stands for everything that does not move: zero inverse mass, zero velocity.
    sc.bodies.push_back({nullptr, Vec3(), Mat3::Zero(), Vec3(), Vec3(), Vec3(), Vec3(), Vec3()});
    auto slotOf = [&](PhysicsBody* b) -> int {
        if (!b) return 0;
        if (b->m_solverIndex < 0) {
            b->m_solverIndex = static_cast<int>(sc.bodies.size());
            // Kinematic and sleeping bodies get zero inverse mass, so impulses do not change them.
            // They keep their velocity in the slot, which is how a moving platform carries what
            // stands on it.
            bool moves = Dynamic(b) && !b->IsSleeping();
            sc.bodies.push_back({b, moves ? b->InverseMassAxes() : Vec3(), moves ? b->InverseInertiaWorld() : Mat3::Zero(),
                                 b->WorldCenterOfMass(), b->m_velocity, b->m_angularVelocity, Vec3(), Vec3()});
        }
        return b->m_solverIndex;
    };
    for (Pair& p : m_pairs) {
        if (p.trigger || p.manifold.count == 0) continue;
        PhysicsBody* ba = p.a->Body();
        PhysicsBody* bb = p.b->Body();
        bool movesA = Dynamic(ba) && !ba->IsSleeping();
        bool movesB = Dynamic(bb) && !bb->IsSleeping();
        // Nothing to solve, for instance between two sleepers. The impulses stored in the pair are
        // kept for the step in which one wakes.
        if (!movesA && !movesB) continue;
        SolverPair sp{&p, slotOf(ba), slotOf(bb), static_cast<int>(sc.contacts.size()), p.manifold.count};
        // Taken after both slotOf calls, as each may grow the vector and leave an earlier
        // reference dangling.
        const Scratch::BodySlot& A = sc.bodies[static_cast<size_t>(sp.bodyA)];
        const Scratch::BodySlot& B = sc.bodies[static_cast<size_t>(sp.bodyB)];
        const PhysicMaterial& ma = p.a->Material();
        const PhysicMaterial& mb = p.b->Material();
        float restitution = Combine(ma.bounciness, mb.bounciness, ma.bounceCombine, mb.bounceCombine);
        float staticFriction = Combine(ma.staticFriction, mb.staticFriction, ma.frictionCombine, mb.frictionCombine);
        float dynamicFriction = Combine(ma.dynamicFriction, mb.dynamicFriction, ma.frictionCombine, mb.frictionCombine);
        // 1e30 stands for no limit on a side that does not move; of two moving bodies the stricter
        // limit counts.
        float maxPush = std::min(movesA ? ba->MaxDepenetrationVelocity() : 1e30f,
                                 movesB ? bb->MaxDepenetrationVelocity() : 1e30f);
        for (int i = 0; i < p.manifold.count; ++i) {
            const ContactPointData& cp = p.manifold.points[i];
            Vec3 rA = sp.bodyA ? cp.point - A.com : Vec3();
            Vec3 rB = sp.bodyB ? cp.point - B.com : Vec3();
            auto row = [&](Vec3 dir, float impulse) {
                SolverRow r;
                r.dir = dir;
                r.angularA = Vec3::Cross(rA, dir);
                r.angularB = Vec3::Cross(rB, dir);
                r.spinA = A.invInertia * r.angularA;
                r.spinB = B.invInertia * r.angularB;
                // Sums how much speed along `dir` a unit impulse creates, from translation and
                // rotation of both sides. For 2 kg and 1 kg hit through their centres that is 0.5
                // + 1 = 1.5, so the mass is about 0.67.
                float k = Vec3::Dot(dir, Vec3::Scale(A.invMass, dir)) + Vec3::Dot(dir, Vec3::Scale(B.invMass, dir)) +
                          Vec3::Dot(r.angularA, r.spinA) + Vec3::Dot(r.angularB, r.spinB);
                // Near zero means neither side can yield in this direction; a mass of 0 switches
                // the row off and avoids the division.
                r.mass = k > 1e-12f ? 1.0f / k : 0.0f;
                r.impulse = impulse;
                return r;
            };
            Vec3 t1, t2;
            TangentBasis(cp.normal, t1, t2);
            float sep = cp.separation;
            // A point still ahead of the contact gets neither friction nor a tangential warm
            // start, as there is nothing to rub against yet.
            bool touching = sep < m_contactOffset;
            SolverContact c;
            c.normal = row(cp.normal, p.normalImpulse[i]);
            c.tangent[0] = row(t1, touching ? p.tangentImpulse[i][0] : 0.0f);
            c.tangent[1] = row(t2, touching ? p.tangentImpulse[i][1] : 0.0f);
            Vec3 dv = B.velocity + Vec3::Cross(B.angularVelocity, rB) - A.velocity - Vec3::Cross(A.angularVelocity, rA);
            float vn = Vec3::Dot(dv, cp.normal);
            // With a gap of 0.01 m and a step of 0.02 s an approach of 0.5 m/s stays allowed,
            // which just closes the gap. Once touching, no approach is.
            c.target = sep > 0 ? -sep / dt : 0.0f;
            // An overlap of 0.015 m less the slop leaves 0.01 m; 0.4 of that over 0.02 s is 0.2
            // m/s, which takes away 0.004 m in this step. The cap keeps deep overlaps from being
            // thrown apart.
            c.push = std::min(kPushFactor * std::max(-sep - kPenetrationSlop, 0.0f) / dt, maxPush);
            c.pushImpulse = 0;
            // Measured before the warm start changes any velocity; the bounce below needs the
            // speed at which the bodies really met.
            c.approach = vn;
            c.restitution = restitution;
            float vt = (dv - cp.normal * vn).Length();
            // Below 0.1 m/s of sliding the static value applies, above it the dynamic one. The
            // choice is made once and holds for the whole solve.
            c.friction = touching ? (vt < 0.1f ? staticFriction : dynamicFriction) : 0.0f;
            sc.contacts.push_back(c);
        }
        sc.pairs.push_back(sp);
    }
    // No slot is added from here on, so the raw pointer stays valid.
    Scratch::BodySlot* slots = sc.bodies.data();
    // Velocity along a row of the pair, and the change an impulse along it makes.
    auto speed = [](const Scratch::BodySlot& A, const Scratch::BodySlot& B, const SolverRow& r) {
        // Positive means b moves away from a along the row, since `dir` points from a to b.
        return Vec3::Dot(r.dir, B.velocity - A.velocity) + Vec3::Dot(B.angularVelocity, r.angularB) -
               Vec3::Dot(A.angularVelocity, r.angularA);
    };
    auto apply = [](Scratch::BodySlot& A, Scratch::BodySlot& B, const SolverRow& r, float lambda) {
        // Equal and opposite on the two sides. Slot 0 has zero inverse mass and inertia, so fixed
        // geometry takes it without moving.
        A.velocity -= Vec3::Scale(A.invMass, r.dir) * lambda;
        A.angularVelocity -= r.spinA * lambda;
        B.velocity += Vec3::Scale(B.invMass, r.dir) * lambda;
        B.angularVelocity += r.spinB * lambda;
    };
    // Warm start with last step's impulses.
    for (const SolverPair& sp : sc.pairs) {
        Scratch::BodySlot& A = slots[sp.bodyA];
        Scratch::BodySlot& B = slots[sp.bodyB];
        for (int i = 0; i < sp.count; ++i) {
            const SolverContact& c = sc.contacts[static_cast<size_t>(sp.first + i)];
            // Starting from last step's answer lets a resting stack hold after few passes instead
            // of building its support up from zero.
            apply(A, B, c.normal, c.normal.impulse);
            apply(A, B, c.tangent[0], c.tangent[0].impulse);
            apply(A, B, c.tangent[1], c.tangent[1].impulse);
        }
    }
    for (int iteration = 0; iteration < m_iterations; ++iteration) {
        for (const SolverPair& sp : sc.pairs) {
            Scratch::BodySlot& A = slots[sp.bodyA];
            Scratch::BodySlot& B = slots[sp.bodyB];
            for (int i = 0; i < sp.count; ++i) {
                SolverContact& c = sc.contacts[static_cast<size_t>(sp.first + i)];
                // Friction first, bounded by the current normal impulse, then the normal.
                if (c.friction > 0) {
                    // With friction 0.6 and a normal impulse of 5, each tangent may hold between
                    // -3 and 3. A new contact has no normal impulse in the first pass, so its
                    // friction sets in from the second.
                    float limit = c.friction * c.normal.impulse;
                    for (SolverRow& t : c.tangent) {
                        float total = Clamp(t.impulse - speed(A, B, t) * t.mass, -limit, limit);
                        float lambda = total - t.impulse;
                        t.impulse = total;
                        apply(A, B, t, lambda);
                    }
                }
                // The total is clamped, not the change, so a later pass can take back what an
                // earlier one overdid. Approaching at 2 m/s with mass 2 and target 0 gives 4; if
                // the next pass finds them parting at 0.5 m/s, it drops to 3. It stays at zero or
                // above, because contacts push and do not pull.
                float total = std::max(c.normal.impulse + (c.target - speed(A, B, c.normal)) * c.normal.mass, 0.0f);
                float lambda = total - c.normal.impulse;
                c.normal.impulse = total;
                apply(A, B, c.normal, lambda);
            }
        }
    }
    // Bounce: contacts that took an impulse leave as fast as they came, times the restitution.
    // Done after the solve so that a speculative contact bounces as well as a touching one.
    for (const SolverPair& sp : sc.pairs) {
        Scratch::BodySlot& A = slots[sp.bodyA];
        Scratch::BodySlot& B = slots[sp.bodyB];
        for (int i = 0; i < sp.count; ++i) {
            SolverContact& c = sc.contacts[static_cast<size_t>(sp.first + i)];
            // Slow approaches do not bounce, so resting bodies come to rest. A normal impulse of
            // zero means the bodies did not meet in this step, however fast they came near.
            if (c.restitution <= 0 || c.approach >= -m_bounceThreshold || c.normal.impulse <= 0) continue;
            // An approach of -4 with restitution 0.5 asks for a parting speed of 2. The impulse is
            // raised or lowered to reach just that.
            float total = std::max(
                c.normal.impulse + (-c.restitution * c.approach - speed(A, B, c.normal)) * c.normal.mass, 0.0f);
            float lambda = total - c.normal.impulse;
            c.normal.impulse = total;
            apply(A, B, c.normal, lambda);
        }
    }
    // Overlaps are removed with velocities that move the bodies in this step and are then
    // forgotten, so that pushing bodies apart never makes them fly.
    auto pushSpeed = [](const Scratch::BodySlot& A, const Scratch::BodySlot& B, const SolverRow& r) {
        // Same measure as `speed`, taken on the push velocities, so overlap removal and real
        // motion do not see each other.
        return Vec3::Dot(r.dir, B.pushVelocity - A.pushVelocity) + Vec3::Dot(B.pushAngularVelocity, r.angularB) -
               Vec3::Dot(A.pushAngularVelocity, r.angularA);
    };
    for (int iteration = 0; iteration < kPushIterations; ++iteration) {
        for (const SolverPair& sp : sc.pairs) {
            Scratch::BodySlot& A = slots[sp.bodyA];
            Scratch::BodySlot& B = slots[sp.bodyB];
            for (int i = 0; i < sp.count; ++i) {
                SolverContact& c = sc.contacts[static_cast<size_t>(sp.first + i)];
                // Only points deeper than kPenetrationSlop have a push speed above zero.
                if (c.push <= 0) continue;
                const SolverRow& r = c.normal;
                float total = std::max(c.pushImpulse + (c.push - pushSpeed(A, B, r)) * r.mass, 0.0f);
                float lambda = total - c.pushImpulse;
                c.pushImpulse = total;
                A.pushVelocity -= Vec3::Scale(A.invMass, r.dir) * lambda;
                A.pushAngularVelocity -= r.spinA * lambda;
                B.pushVelocity += Vec3::Scale(B.invMass, r.dir) * lambda;
                B.pushAngularVelocity += r.spinB * lambda;
            }
        }
    }
    for (const SolverPair& sp : sc.pairs) {
        Pair& p = *sp.pair;
        Vec3 total;
        for (int i = 0; i < sp.count; ++i) {
            const SolverContact& c = sc.contacts[static_cast<size_t>(sp.first + i)];
            // Stored for the next step's warm start.
            p.normalImpulse[i] = c.normal.impulse;
            p.tangentImpulse[i][0] = c.tangent[0].impulse;
            p.tangentImpulse[i][1] = c.tangent[1].impulse;
            total += c.normal.dir * c.normal.impulse + c.tangent[0].dir * c.tangent[0].impulse +
                     c.tangent[1].dir * c.tangent[1].impulse;
        }
        // The event gets the sum over its points, friction included, as the impulse acting on b.
        // Pairs that are near but not touching have no event.
        if (p.eventIndex >= 0) m_events[static_cast<size_t>(p.eventIndex)].impulse = total;
    }
    // Slot 0 may have collected impulses; only real, moving bodies take their velocities back.
    for (size_t i = 1; i < sc.bodies.size(); ++i) {
        Scratch::BodySlot& slot = sc.bodies[i];
        // A kinematic or sleeping body took part with zero inverse mass and has nothing to take
        // back.
        if (!Dynamic(slot.body) || slot.body->IsSleeping()) continue;
        slot.body->m_velocity = slot.velocity;
        slot.body->m_angularVelocity = slot.angularVelocity;
    }
}

// --- stepping ----------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Written this way round so that a NaN step is refused as well as zero or a negative one.
    if (!(dt > 0)) return;
    // Exits queued between steps go too, so they must have been delivered by now.
    ClearEvents();
    // Velocities: kinematic bodies from their targets, dynamic ones from forces and gravity.
    for (auto& owned : m_bodies) {
        PhysicsBody& b = *owned;
        if (b.m_isKinematic) {
            // A kinematic body gets the speed that brings it to its target in one step: 0.1 m away
            // at 0.02 s is 5 m/s. Contacts see this velocity and are pushed accordingly.
            b.m_velocity = b.m_hasTargetPosition ? (b.m_targetPosition - b.m_position) / dt : Vec3();
            b.m_angularVelocity = Vec3();
            if (b.m_hasTargetRotation) {
                Quat d = (b.m_targetRotation * b.m_rotation.Inverse()).Normalized();
                // q and -q are the same rotation; the one with positive w is the shorter way
                // round. Without this a turn of 10 degrees could be read as 350 the other way.
                if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
                // Sine of half the angle. For a quarter turn w and s are both about 0.707, so the
                // angle is 2 * atan2(0.707, 0.707), about 1.571.
                float s = std::sqrt(std::max(0.0f, 1.0f - d.w * d.w));
                float angle = 2.0f * std::atan2(s, d.w);
                // Below this the rotation axis cannot be told from rounding, and the division
                // would blow it up; the angular velocity stays zero.
                if (s > 1e-6f) b.m_angularVelocity = Vec3(d.x, d.y, d.z) / s * (angle / dt);
            }
            continue;
        }
        if (b.m_sleeping) continue;
        b.UpdateMassProperties();
        Vec3 accel = b.m_acceleration + b.m_force / b.m_mass + (b.m_useGravity ? m_gravity : Vec3());
        // The requested velocity change enters whole, accelerations are scaled by the step.
        // Velocity is updated before position, so the contact solver can still correct it before
        // the body moves.
        b.m_velocity += b.m_deltaVelocity + accel * dt;
        Mat3 invI = b.InverseInertiaWorld();
        b.m_angularVelocity += b.m_deltaAngularVelocity + (b.m_angularAcceleration + invI * b.m_torque) * dt;
        // Forces and velocity changes count for one step; left in place, a single push would act
        // again in each later step.
        b.m_force = b.m_torque = b.m_acceleration = b.m_angularAcceleration = Vec3();
        b.m_deltaVelocity = b.m_deltaAngularVelocity = Vec3();
        // A drag of 2 at 0.02 s keeps 0.96 of the speed. A drag of 60 would give -0.2 and turn the
        // body around, so the factor stops at 0.
        b.m_velocity *= Clamp01(1.0f - dt * b.m_drag);
        b.m_angularVelocity *= Clamp01(1.0f - dt * b.m_angularDrag);
        b.SetConstraints(b.m_constraints);
        float w = b.m_angularVelocity.Length();
        if (w > b.m_maxAngularVelocity) b.m_angularVelocity *= b.m_maxAngularVelocity / w;
    }
    FindCandidates(dt);
    UpdatePairs(dt);
    // Cleared after UpdatePairs has read the flags and before IntegratePositions marks the shapes
    // it moves. Any later and those marks would be lost to the next step.
    for (auto& s : m_shapes) s->m_moved = false;
    Solve(dt);
    IntegratePositions(dt);
    UpdateSleep(dt);
}

void PhysicsWorld::IntegratePositions(float dt) {
    for (auto& owned : m_bodies) {
        PhysicsBody& b = *owned;
        if (b.m_isKinematic) {
            bool moved = false;
            if (b.m_hasTargetPosition) {
                // Set to the target itself rather than integrated from the velocity, so rounding
                // does not add up.
                b.m_position = b.m_targetPosition;
                moved = true;
            }
            if (b.m_hasTargetRotation) {
                b.m_rotation = b.m_targetRotation;
                moved = true;
            }
            // A target lasts one step; without a new one the body has zero velocity in the next.
            b.m_hasTargetPosition = b.m_hasTargetRotation = false;
            if (moved) b.MarkShapesMoved();
            continue;
        }
        if (b.m_sleeping) continue;
        b.SetConstraints(b.m_constraints);
        float w = b.m_angularVelocity.Length();
        if (w > b.m_maxAngularVelocity) b.m_angularVelocity *= b.m_maxAngularVelocity / w;
        Vec3 pushV, pushW;
        // A body without solid contacts got no slot in Solve and still has -1, so there is no push
        // to add.
        if (b.m_solverIndex >= 0) {
            const Scratch::BodySlot& slot = m_scratch->bodies[static_cast<size_t>(b.m_solverIndex)];
            pushV = slot.pushVelocity;
            pushW = slot.pushAngularVelocity;
        }
        // The centre of mass is what moves in a straight line, so it is advanced first and the
        // origin is derived from it after the turn. The push speed shifts the body here but is not
        // added to m_velocity.
        Vec3 com = b.WorldCenterOfMass() + (b.m_velocity + pushV) * dt;
        Vec3 o = b.m_angularVelocity + pushW;
        // One step along the quaternion derivative, half of the angular velocity times the
        // rotation. The result is slightly too long, hence the normalising.
        Quat spin{o.x, o.y, o.z, 0};
        Quat q = spin * b.m_rotation;
        float h = 0.5f * dt;
        b.m_rotation = Quat{b.m_rotation.x + q.x * h, b.m_rotation.y + q.y * h, b.m_rotation.z + q.z * h,
                            b.m_rotation.w + q.w * h}
                           .Normalized();
        // Uses the new rotation. With the centre of mass at (1, 0, 0) locally and in the world, a
        // quarter turn about z puts the offset at (0, 1, 0) and the origin at (1, -1, 0).
        b.m_position = com - b.m_rotation * b.m_localCenterOfMass;
        b.MarkShapesMoved();
    }
}

void PhysicsWorld::UpdateSleep(float dt) {
    // Touching dynamic bodies form islands that fall asleep together and wake together: a body
    // that stopped alone would turn into a fixed support and jolt its neighbours.
    const size_t n = m_bodies.size();
    // A union-find forest over positions in m_bodies; a body that is its own parent is the root of
    // its island.
    std::vector<int>& parent = m_scratch->islands;
    parent.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // Overwrites the solver slot with the list position, which is possible only because
        // IntegratePositions has already used it.
        m_bodies[i]->m_solverIndex = static_cast<int>(i);
        parent[i] = static_cast<int>(i);
    }
    auto find = [&](int i) {
        while (parent[static_cast<size_t>(i)] != i) {
            // Points each visited entry at its grandparent, which keeps later lookups short.
            parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
            i = parent[static_cast<size_t>(i)];
        }
        return i;
    };
    for (const Pair& p : m_pairs) {
        if (p.trigger || !p.touching) continue;
        PhysicsBody* a = p.a->Body();
        PhysicsBody* b = p.b->Body();
        // Fixed and kinematic bodies do not join islands; otherwise two stacks on the same moving
        // platform would keep each other awake.
        if (!Dynamic(a) || !Dynamic(b)) continue;
        int ra = find(a->m_solverIndex), rb = find(b->m_solverIndex);
        // The smaller index becomes the root, so the outcome does not hang on which side of the
        // pair comes first.
        if (ra != rb) parent[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
    }
    using Island = Scratch::IslandState;
    std::vector<Island>& islands = m_scratch->islandState;
    islands.assign(n, {});
    for (size_t i = 0; i < n; ++i) {
        PhysicsBody& b = *m_bodies[i];
        if (b.m_isKinematic) continue;
        Island& island = islands[static_cast<size_t>(find(static_cast<int>(i)))];
        // Sleepers have no say: an island made up of them alone stays quiet and is left as it is.
        if (b.m_sleeping) continue;
        if (b.KineticEnergyPerMass() < m_sleepThreshold) {
            b.m_sleepTimer += dt;
        } else {
            b.m_sleepTimer = 0;
        }
        if (b.m_sleepTimer < kSleepDelay) island.quiet = false;
        // Exactly zero only after the reset above, since a calm body has just added dt.
        if (b.m_sleepTimer == 0) island.active = true;
    }
    for (size_t i = 0; i < n; ++i) {
        PhysicsBody& b = *m_bodies[i];
        if (b.m_isKinematic) continue;
        const Island& island = islands[static_cast<size_t>(find(static_cast<int>(i)))];
        // Three outcomes: a quiet island goes to sleep together, an active one wakes its sleepers,
        // and one that is still calming down is left unchanged until its timers run out.
        if (island.quiet) {
            if (!b.m_sleeping) b.Sleep();
        } else if (island.active && b.m_sleeping) {
            b.WakeUp();
        }
    }
}

// --- queries -----------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Ray& ray, ShapeHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) const {
    // Collects and sorts all the hits to return the first, so it costs as much as RaycastAll.
    std::vector<ShapeHit> all = RaycastAll(ray, maxDistance, mask, triggers);
    if (all.empty()) return false;
    hit = all.front();
    return true;
}

std::vector<ShapeHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                               QueryTriggerInteraction triggers) const {
    std::vector<ShapeHit> hits;
    Vec3 dir = ray.direction.Normalized();
    // No direction, or a negative or NaN range, gives an empty result; a range of zero is allowed.
    if (dir.SqrLength() == 0 || !(maxDistance >= 0)) return hits;
    bool seeTriggers = triggers == QueryTriggerInteraction::Collide ||
                       (triggers == QueryTriggerInteraction::UseGlobal && m_queriesHitTriggers);
    // With a direction of unit length, distances along the ray are in world units whatever length
    // the caller passed.
    Ray unit{ray.origin, dir};
    Vec3 inv = SafeInverse(dir);
    // An infinite range is replaced by a huge finite one, so the tests below have a finite limit
    // to work with.
    float limit = std::isfinite(maxDistance) ? maxDistance : 1e30f;
    for (const auto& owned : m_shapes) {
        const PhysicsShape* s = owned.get();
        if (!s->Enabled() || !mask.Contains(s->Layer())) continue;
        if (s->IsTrigger() && !seeTriggers) continue;
        const WorldShape& w = s->World();
        float tEnter;
        // The bounding box is tried first to spare most shapes the exact test; tEnter is not
        // needed here.
        if (!RayAabb(unit.origin, inv, w.min, w.max, limit, tEnter)) continue;
        ShapeHit h;
        if (s->Raycast(unit, limit, h)) hits.push_back(h);
    }
    std::sort(hits.begin(), hits.end(), [](const ShapeHit& l, const ShapeHit& r) {
        // Equal distances are ordered by id, so the same scene gives the same order each time.
        return l.distance < r.distance || (l.distance == r.distance && l.shape->Id() < r.shape->Id());
    });
    return hits;
}

}  // namespace platform

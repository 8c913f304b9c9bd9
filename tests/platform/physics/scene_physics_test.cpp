/*
 * Runs physics through whole game objects in a World: colliders and rigidbodies are added as
 * components, frames are stepped, and the contact hooks and transforms are compared with what is
 * expected. Recorder components append a line per hook to a shared log, which the fixture's Frame
 * clears before stepping and returns afterwards, so a test sees the hooks of that frame alone.
 * Hooks sent between frames have to be read from the log directly. Other tests cover falling and
 * resting bodies, settings made before a body exists, and ray queries that report colliders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "physics_test_util.h"

namespace platform {
namespace {

// Stepping the world by this amount runs one physics step, so speeds after a single frame can be
// predicted: gravity adds -9.81 * kStep.
constexpr float kStep = Time::kDefaultFixedDeltaTime;

// Writes every contact hook it receives as "<object> Enter <other object>".
class Recorder : public Component {
public:
    // The log is borrowed, not owned, and must outlive the component.
    explicit Recorder(std::vector<std::string>* log) : m_log(log) {}

    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other.GetGameObject()->GetName()); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other.GetGameObject()->GetName()); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other.GetGameObject()->GetName()); }
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", c.gameObject->GetName());
        lastEnter = c;
        // The contact points get a vector of their own, so checks made after the frame do not
        // depend on how long c.contacts stays valid.
        enterContacts.assign(c.contacts.begin(), c.contacts.end());
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c.gameObject->GetName()); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.gameObject->GetName()); }

    Collision lastEnter;
    std::vector<ContactPoint> enterContacts;

private:
    // The object that hears the hook comes first: "Cup TriggerEnter Tip" means that a recorder on
    // Cup was told about Tip.
    void Note(const char* what, const std::string& other) {
        m_log->push_back(GetGameObject()->GetName() + " " + what + " " + other);
    }
    std::vector<std::string>* m_log;
};

using Lines = std::vector<std::string>;

// Shared base of the scene tests, holding one world and the log its recorders write to.
class ScenePhysicsTest : public ::testing::Test {
protected:
    // One frame of exactly one physics step; returns the hooks it called.
    Lines Frame() {
        log.clear();
        world.Step(kStep);
        return log;
    }
    // A box 1 high centred at y = -0.5, so its top face is y = 0. It has no rigidbody and so does
    // not fall.
    GameObject* Ground() {
        GameObject* ground = world.CreateGameObject("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        ground->AddComponent<Recorder>(&log);
        return ground;
    }

    Lines log;  // outlives the world, whose teardown may still touch recorders
    // Members are destroyed in reverse order of declaration, so this has to stay below the log for
    // the world to go first.
    World world;
};

// A carried pencil: a kinematic body on the pencil with its trigger on a child, walking through
// an obstacle's trigger volume.
class PencilThroughObstacleTest : public ScenePhysicsTest {
protected:
    // The cup's volume covers x from -1 to 1. The pencil starts at x = -3, well outside, and the
    // closing Frame runs one step with everything in place before the test begins.
    void SetUp() override {
        obstacle = world.CreateGameObject("Cup");
        obstacle->SetLayer(Layers::Obstacle);
        obstacleCollider = obstacle->AddComponent<BoxCollider>();
        obstacleCollider->SetTrigger(true);
        obstacleCollider->SetSize({2, 2, 2});
        obstacle->AddComponent<Recorder>(&log);
        obstacle->AddComponent<Recorder>(&log)->SetEnabled(false);  // disabled: hears nothing

        pencil = world.CreateGameObject("Pencil");
        pencil->SetLayer(Layers::Pencil);
        pencil->GetTransform().SetPosition({-3, 0, 0});
        body = pencil->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        pencil->AddComponent<Recorder>(&log);
        GameObject* tip = world.CreateGameObject("Tip", &pencil->GetTransform());
        tip->SetLayer(Layers::Pencil);
        tipCollider = tip->AddComponent<CapsuleCollider>();
        tipCollider->SetRadius(0.1f);
        tipCollider->SetHeight(1);
        tipCollider->SetTrigger(true);
        tip->AddComponent<Recorder>(&log);
        Frame();
    }
    // Sets the pencil's transform and runs one step, in which the kinematic body takes up the new
    // place. Returns the hooks of that step.
    Lines MoveTo(float x) {
        pencil->GetTransform().SetPosition({x, 0, 0});
        return Frame();
    }

    GameObject* obstacle = nullptr;
    BoxCollider* obstacleCollider = nullptr;
    GameObject* pencil = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* tipCollider = nullptr;
};

TEST_F(PencilThroughObstacleTest, EveryComponentOfBothSidesHearsEnterStayExit) {
    EXPECT_EQ(tipCollider->GetAttachedRigidbody(), body);
    // The tip is 0.1 thick to each side, so at -1.5 it reaches -1.4 and is still clear of the
    // cup's face at -1.
    EXPECT_EQ(MoveTo(-1.5f), Lines{});
    // The cup, the collider's own object and the body's object each hear it.
    EXPECT_EQ(MoveTo(-0.5f), (Lines{"Cup TriggerEnter Tip", "Tip TriggerEnter Cup", "Pencil TriggerEnter Cup"}));
    // Stay comes once per frame as long as the overlap lasts, even though nothing moves.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Frame(), (Lines{"Cup TriggerStay Tip", "Tip TriggerStay Cup", "Pencil TriggerStay Cup"})) << i;
    }
    EXPECT_EQ(MoveTo(3), (Lines{"Cup TriggerExit Tip", "Tip TriggerExit Cup", "Pencil TriggerExit Cup"}));
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(PencilThroughObstacleTest, SwitchingOffInsideSendsExitAtOnce) {
    MoveTo(0);
    // MoveTo leaves its Enter lines in the log; without this they would mix with the exits checked
    // below.
    log.clear();
    obstacleCollider->SetEnabled(false);
    // Heard before the next frame, while both colliders still exist. The cup's collider is off,
    // but its other components still hear that the pencil left.
    EXPECT_EQ(log, (Lines{"Cup TriggerExit Tip", "Tip TriggerExit Cup", "Pencil TriggerExit Cup"}));
    // The exit was already sent, so the next step must not send it a second time.
    EXPECT_EQ(Frame(), Lines{});
    obstacleCollider->SetEnabled(true);
    // Frame clears the log before stepping, so these Enter lines come from the step and not from
    // SetEnabled.
    EXPECT_EQ(Frame(), (Lines{"Cup TriggerEnter Tip", "Tip TriggerEnter Cup", "Pencil TriggerEnter Cup"}));

    // Hiding the cup's object: its components are off, only the pencil hears the exit.
    log.clear();
    obstacle->SetActive(false);
    EXPECT_EQ(log, (Lines{"Tip TriggerExit Cup", "Pencil TriggerExit Cup"}));
    // Brings the cup back and steps once, so that the pair overlaps again before the pencil is
    // destroyed.
    obstacle->SetActive(true);
    Frame();

    // Destroying the pencil: the exit comes in the destroy phase of that frame.
    world.Destroy(pencil);
    // Destruction waits for the frame, whose physics step may still report the pair as before.
    // That is why the last line alone is compared.
    Lines heard = Frame();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "Cup TriggerExit Tip");
    EXPECT_EQ(Frame(), Lines{});
}

// A world torn down while a pair overlaps must stay silent, because a hook would reach objects
// that are being destroyed. The fixture's own world is left in the same state by MoveTo(0).
TEST_F(PencilThroughObstacleTest, NoHooksWhileTheWorldIsDestroyed) {
    MoveTo(0);
    // Created on the heap so that the test picks the moment of destruction and can still read what
    // was heard afterwards.
    auto* scratch = new World();
    Lines heard;
    GameObject* a = scratch->CreateGameObject("A");
    a->AddComponent<SphereCollider>()->SetTrigger(true);
    a->AddComponent<Recorder>(&heard);
    GameObject* b = scratch->CreateGameObject("B");
    b->AddComponent<Rigidbody>()->SetKinematic(true);
    b->AddComponent<SphereCollider>();
    b->AddComponent<Recorder>(&heard);
    scratch->Step(kStep);
    // Both spheres sit at the origin, and one trigger in the pair is enough. B holds both the
    // collider and its body but hears the contact once, not twice.
    EXPECT_EQ(heard, (Lines{"A TriggerEnter B", "B TriggerEnter A"}));
    heard.clear();
    delete scratch;
    EXPECT_EQ(heard, Lines{});
}

TEST_F(PencilThroughObstacleTest, LayerMatrixAndIgnoredPairs) {
    MoveTo(0);
    Physics::IgnoreLayerCollision(world, Layers::Pencil, Layers::Obstacle);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(world, Layers::Obstacle, Layers::Pencil));
    // The volumes still overlap; ignoring the layers ends the contact at the next step with a
    // normal exit.
    EXPECT_EQ(Frame(), (Lines{"Cup TriggerExit Tip", "Tip TriggerExit Cup", "Pencil TriggerExit Cup"}));
    Physics::IgnoreLayerCollision(world, Layers::Pencil, Layers::Obstacle, false);
    // Three lines, one for each enabled recorder: cup, tip and pencil.
    EXPECT_EQ(Frame().size(), 3u);  // entered again

    // A layer change on the object is seen at the next step.
    obstacle->SetLayer(Layers::PencilCase);
    // The cup is now on a layer the pencil ignores, so the contact ends; moving it back to
    // Obstacle, which is allowed again, starts it anew.
    Physics::IgnoreLayerCollision(world, Layers::Pencil, Layers::PencilCase);
    EXPECT_EQ(Frame().size(), 3u);  // exits
    obstacle->SetLayer(Layers::Obstacle);
    EXPECT_EQ(Frame().size(), 3u);  // enters

    // The layers may collide at this point, so the exit below comes from ignoring this one pair.
    // The order of the two colliders does not matter, as the swapped query shows.
    Physics::IgnoreCollision(world, *obstacleCollider, *tipCollider);
    EXPECT_TRUE(PhysicsSystem::Of(world).GetIgnoreCollision(*tipCollider, *obstacleCollider));
    EXPECT_EQ(Frame(), (Lines{"Cup TriggerExit Tip", "Tip TriggerExit Cup", "Pencil TriggerExit Cup"}));
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(ScenePhysicsTest, ABrokenPencilFallsAndComesToRestOnTheGround) {
    Ground();
    GameObject* pencil = world.CreateGameObject("Pencil");
    pencil->GetTransform().SetPosition({0, 1, 0});
    // Turned by 90 degrees about z, the pencil lies flat along x and can come to rest on its side.
    pencil->GetTransform().SetRotation(Quat::Euler(0, 0, 90));
    auto* body = pencil->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    auto* capsule = pencil->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.05f);
    capsule->SetHeight(0.6f);
    auto* recorder = pencil->AddComponent<Recorder>(&log);
    Frame();
    EXPECT_EQ(pencil->GetTransform().GetPosition(), Vec3(0, 1, 0));  // kinematic: it stays

    // Broken: no longer kinematic, pushed once sideways and turned.
    body->SetKinematic(false);
    body->AddForce({1, 0, 0}, ForceMode::Impulse);
    body->AddTorque({0, 0, 0.002f}, ForceMode::Impulse);
    Frame();
    // Velocity changes by impulse / mass, so an impulse of 1 giving a speed of 1 means a mass of
    // 1, which the test leaves at its default.
    EXPECT_NEAR(body->GetVelocity().x, 1, 1e-5f);
    EXPECT_NEAR(body->GetVelocity().y, -9.81f * kStep, 1e-5f);
    EXPECT_GT(body->GetAngularVelocity().z, 0);
    EXPECT_EQ(pencil->GetTransform().GetPosition(), body->GetPosition());  // the transform follows

    Lines all;
    for (int i = 0; i < 250; ++i) {
        Lines frame = Frame();
        all.insert(all.end(), frame.begin(), frame.end());
    }
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), "Ground CollisionEnter Pencil");
    // A single Enter in 250 frames: the pencil may not bounce off and land again.
    EXPECT_EQ(std::count(all.begin(), all.end(), "Pencil CollisionEnter Ground"), 1);
    EXPECT_EQ(recorder->lastEnter.collider, static_cast<Collider*>(world.Find("Ground")->GetComponent<BoxCollider>()));
    // The ground has a collider but no rigidbody, so this is null while the collider is set.
    EXPECT_EQ(recorder->lastEnter.rigidbody, nullptr);
    // Falling about 0.95 gives a speed near sqrt(2 * 9.81 * 0.95) = 4.3, well above the bound.
    EXPECT_GT(recorder->lastEnter.relativeVelocity.y, 1);  // the ground at rest minus the falling pencil
    ASSERT_FALSE(recorder->enterContacts.empty());
    for (const ContactPoint& p : recorder->enterContacts) {
        EXPECT_NEAR(p.normal.y, 1, 1e-4f);  // away from the ground, towards the pencil
        EXPECT_EQ(p.thisCollider, capsule);
    }
    // With the single Enter above, ending on Stay shows that the contact held from landing to the
    // end.
    EXPECT_EQ(all.back(), "Pencil CollisionStay Ground");
    EXPECT_TRUE(body->IsSleeping());
    // Lying flat, the centre rests one radius, 0.05, above the ground; the tolerance leaves room
    // for a small gap or overlap at the contact.
    EXPECT_NEAR(pencil->GetTransform().GetPosition().y, 0.05f, 0.006f);
}

TEST_F(ScenePhysicsTest, MovePositionAndRuntimeSettings) {
    GameObject* lift = world.CreateGameObject("Lift");
    auto* body = lift->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    lift->AddComponent<BoxCollider>();
    body->MovePosition({0, 2, 0});
    // MovePosition is a request for the next step; until then the transform stays where it was.
    EXPECT_EQ(lift->GetTransform().GetPosition(), Vec3());
    Frame();
    EXPECT_EQ(lift->GetTransform().GetPosition(), Vec3(0, 2, 0));

    // Moving the transform of a kinematic body moves the body.
    lift->GetTransform().SetPosition({5, 0, 0});
    Frame();
    EXPECT_EQ(body->GetPosition(), Vec3(5, 0, 0));

    // Settings written before the body exists are taken when it is made.
    GameObject* late = world.CreateGameObject("Late");
    // While the object is inactive the components hold their settings without a physics body to
    // pass them to.
    late->SetActive(false);
    auto* lateBody = late->AddComponent<Rigidbody>();
    lateBody->SetMass(4);
    lateBody->SetUseGravity(false);
    late->AddComponent<SphereCollider>();
    late->SetActive(true);
    lateBody->AddForce({8, 0, 0}, ForceMode::Impulse);
    Frame();
    // 8 / 4 = 2: the mass set before activation was used. The zero fall speed below shows the same
    // for the gravity switch.
    EXPECT_NEAR(lateBody->GetVelocity().x, 2, 1e-5f);
    EXPECT_EQ(lateBody->GetVelocity().y, 0);
}

// Offers the mesh data through member functions, with no base class in common with the engine, so
// SetMeshFrom has to work from the member names alone.
struct FakeRenderMesh {
    static constexpr int kUvChannels = 4;
    MeshData data;
    const std::vector<Vec3>& Positions() const { return data.positions; }
    const std::vector<uint32_t>& Indices() const { return data.indices; }
    std::vector<Vec4> Uv(int channel) const {
        std::vector<Vec4> out;
        // Shifts v by the channel number so that a wrong channel shows up: the texel checked below
        // would read v = 1.75 from channel 1 instead of 0.75.
        for (Vec2 uv : data.uvs) out.push_back({uv.x, uv.y + channel, 0, 0});
        return out;
    }
    std::string GetName() const { return "Picture"; }
};

TEST_F(ScenePhysicsTest, RaycastReportsTheColliderAndTheTexelUnderTheRay) {
    GameObject* picture = world.CreateGameObject("Picture");
    picture->GetTransform().SetPosition({-1, -1, 10});
    picture->GetTransform().SetLocalScale({2, 2, 1});
    auto* mesh = picture->AddComponent<MeshCollider>();
    mesh->SetMeshFrom(FakeRenderMesh{test::TexturedQuad(1, 1)});
    GameObject* pencilCase = world.CreateGameObject("Case");
    pencilCase->SetLayer(Layers::PencilCase);
    pencilCase->GetTransform().SetPosition({0.5f, 0.5f, 5});
    auto* box = pencilCase->AddComponent<BoxCollider>();

    RaycastHit hit;
    // The case is a box of side 1 around (0.5, 0.5, 5), so it stands in front of the picture at z
    // = 10.
    ASSERT_TRUE(Physics::Raycast(world, {{0.5f, 0.5f, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider, box);
    ASSERT_TRUE(Physics::Raycast(world, {{0.5f, 0.5f, 0}, {0, 0, 1}}, hit, 1000,
                                 ~LayerMask::FromLayer(Layers::PencilCase)));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_EQ(hit.transform, &picture->GetTransform());
    EXPECT_NEAR(hit.distance, 10, 1e-4f);
    // The picture starts at -1 and is scaled by 2, so x = 0.5 is (0.5 + 1) / 2 = 0.75 across it;
    // the same holds for y.
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(world, {{0.5f, 0.5f, 0}, {0, 0, 1}}, hit, 1000, LayerMask::FromLayer(Layers::UI)));

    // Objects moved in this frame are seen at once.
    pencilCase->GetTransform().SetPosition({30, 0, 5});
    // No frame has run since the move, so the query itself must take the new transform into
    // account. The case is out of the way and the picture is hit.
    ASSERT_TRUE(Physics::Raycast(world, {{0.5f, 0.5f, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_EQ(Physics::RaycastAll(world, {{30, 0, 0}, {0, 0, 1}}).size(), 1u);

    // A collider alone, and its closest point.
    EXPECT_TRUE(box->Raycast({{30, 0, 0}, {0, 0, 1}}, hit, 100));
    // The near face is half a side before the centre: 5 - 0.5 = 4.5. Likewise the closest point to
    // y = 3 below is the top face at 0.5.
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-5f);
    Vec3 q = box->ClosestPoint({30, 3, 5});
    EXPECT_NEAR(q.y, 0.5f, 1e-5f);
    EXPECT_EQ(box->GetBounds().center, Vec3(30, 0, 5));
}

TEST_F(ScenePhysicsTest, ChildColliderMovesWithItsBodyAndBodyRemovalFreesIt) {
    Ground();
    GameObject* cup = world.CreateGameObject("Cup");
    cup->GetTransform().SetPosition({0, 2, 0});
    auto* body = cup->AddComponent<Rigidbody>();
    GameObject* handle = world.CreateGameObject("Handle", &cup->GetTransform());
    // The body's one collider sits to the side of it, which lets the checks below tell the two
    // positions apart.
    handle->GetTransform().SetLocalPosition({0.5f, 0, 0});
    auto* box = handle->AddComponent<BoxCollider>();
    box->SetSize({0.2f, 0.2f, 0.2f});
    EXPECT_EQ(box->GetAttachedRigidbody(), body);
    for (int i = 0; i < 150; ++i) Frame();
    // The body fell until its only collider (on the child) met the ground.
    EXPECT_NEAR(handle->GetTransform().GetPosition().y, 0.1f, 0.01f);
    // The centre of mass comes from the collider, so it lies at the handle and not at the cup's
    // own origin.
    EXPECT_NEAR(body->GetWorldCenterOfMass().x, handle->GetTransform().GetPosition().x, 1e-3f);
    // Removes the rigidbody component and leaves the cup; it takes effect during the following
    // Frame.
    world.Destroy(body);
    Frame();
    EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
    Vec3 before = handle->GetTransform().GetPosition();
    for (int i = 0; i < 10; ++i) Frame();
    // Without a body the collider is static, so ten more steps must leave it exactly in place.
    EXPECT_EQ(handle->GetTransform().GetPosition(), before);
}

}  // namespace
}  // namespace platform

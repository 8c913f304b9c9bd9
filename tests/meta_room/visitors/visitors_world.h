/*
 * Sets up and drives a visitors' room inside a headless world, where time moves only when a test
 * steps it. The constructor loads the assets and fills the container, Build assembles inactive
 * objects and injects them, Show initialises the controllers, and Step or StepUntil lets the
 * visitors act. The calls must come in that order, with one Build per world, because Build appends
 * to the frames and replaces the room pointers. The game record is shared with the container, so a
 * test can change it between steps.
 */
#pragma once
// A small headless room for the visitors' tests and benchmark: the real visitor and reaction
// templates from the catalogue, a rectangular floor, frames along the back wall with standing
// points in front of them, the scene's reactions controller, and the game record that says
// which pictures are finished. A set-up that goes wrong throws (the test fails with the reason).

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/asset_provider/asset_types.h"
#include "framework/utilities/global_random.h"
#include "meta_room/room/picture_item.h"
#include "meta_room/room/room_controller.h"
#include "meta_room/room/room_floor.h"
#include "meta_room/room/room_registration.h"
#include "meta_room/room/scene_controller.h"
#include "meta_room/visitors/visitor.h"
#include "meta_room/visitors/visitor_point.h"
#include "meta_room/visitors/visitor_reactions_controller.h"
#include "meta_room/visitors/visitors_controller.h"
#include "meta_room/visitors/visitors_registration.h"
#include "platform/animation/animation_assets.h"
#include "platform/animation/animator.h"
#include "platform/assets/asset_catalog.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/assets_folder.h"
#include "platform/assets/loaded_assets.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_components.h"
#include "platform/render/render_resources.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "rendering/rendering_registration.h"
#include "runner/game_data/game_data.h"

namespace skrivo::testing {

// KeyList turns these names into catalogue keys. Tests rely on there being five different
// characters.
inline const std::vector<std::string> VisitorTemplates{"Visitors/VisitorGirl", "Visitors/VisitorBoy",
                                                       "Visitors/VisitorGrandpa", "Visitors/VisitorArtist",
                                                       "Visitors/VisitorKid"};
inline const std::vector<std::string> ReactionTemplates{
    "Visitors/Reactions/Hearts", "Visitors/Reactions/Stars", "Visitors/Reactions/Sparkles",
    "Visitors/Reactions/NewPictureHearts", "Visitors/Reactions/NewPictureStars"};

// The number of frames and the progress id are independent. The defaults make pictures 0 to 4 all
// finished, and a lastUnlockPictureId of -1 means that none waits under its cover.
struct RoomLayout {
    int pictures = 5;         // frames along the back wall, picture indices 0, 1, ...
    int pointsPerPicture = 3;
    int32_t progressId = 5;   // GameData.Progress.Id: the pictures below it are finished
    int32_t lastUnlockPictureId = -1;
    // May be empty or hold unknown keys; these are passed on unchanged, so a test can see how the
    // controller takes them.
    std::vector<std::string> visitors = VisitorTemplates;    // catalogue names, or raw keys
    std::vector<std::string> reactions = ReactionTemplates;
};

class VisitorsWorld {
public:
    static constexpr float Frame = 1.0f / 30.0f;
    // The floor outline ends at z = 3.6, so the wall lies just behind it and the standing points
    // in front fall inside the floor.
    static constexpr float BackWallZ = 4.0f;

    VisitorsWorld() {
        // A fixed seed, set before anything can draw from the generator, so that a run repeats the
        // same choices.
        GlobalRandom::InitState(1234);
        // SetField and SetReference look component types up here, so a type that is not registered
        // makes Build throw.
        registry = std::make_shared<platform::ComponentRegistry>();
        platform::RegisterAnimationComponents(*registry);
        platform::RegisterNavigationComponents(*registry);
        platform::RegisterRenderComponents(*registry);
        RegisterRoomComponents(*registry);
        RegisterVisitorsComponents(*registry);
        RegisterRenderingComponents(*registry);

        // The environment variable wins; otherwise the folder is taken relative to the working
        // directory.
        const char* fromEnvironment = std::getenv("SKRIVO_ASSETS");
        const std::filesystem::path folder = fromEnvironment != nullptr ? fromEnvironment : "assets";
        auto catalog = platform::AssetCatalog::LoadFile(folder / platform::CatalogFileName);
        // Must hold before the catalogue is dereferenced and moved into the loader below.
        Require(catalog.has_value(), "the catalogue is readable (run from the repository root)");
        // Work handed over by the loader is queued for the world's next frame, so loading finishes
        // only while the world is stepped. The callback keeps this object's address, so the object
        // must not be moved.
        loader = std::make_unique<platform::AssetLoader>(
            std::move(*catalog), folder,
            [this](std::function<void()> work) { world.GetScheduler().NextFrame(std::move(work)).Detach(); });
        // The loader has to know these asset types before the label is loaded.
        platform::RegisterAnimationAssetTypes(*loader);
        platform::RegisterRenderAssetTypes(*loader);
        RegisterTemplateAssetType(*loader);
        platform::AssetGroup group = loader->LoadByLabel("MetaRoom");
        // At most 120 frames, 4 seconds of world time. An unfinished load ends the loop too and is
        // caught by the check that follows.
        for (int frame = 0; frame < 120 && !group.IsDone(); ++frame) world.Step(Frame);
        Require(group.IsDone() && group.FailedCount() == 0, "the room's assets load");
        assets = std::make_shared<platform::LoadedAssets>();
        assets->Add(group);

        gameData = std::make_shared<GameDataModel>();
        // Bound before any Build, because Build injects both controllers from this container.
        container.Bind<platform::ComponentRegistry>().FromInstance(registry);
        container.Bind<platform::LoadedAssets>().FromInstance(assets);
        container.Bind<platform::RenderResources>().FromInstance(std::make_shared<platform::RenderResources>(assets));
        // The same instance stays in the gameData member, so a test's edits are seen by whoever
        // received it through the container.
        container.Bind<GameDataModel>().FromInstance(gameData);
    }

    // The text names the condition that should have held, since the message puts "expected" in
    // front of it.
    static void Require(bool holds, const std::string& what) {
        if (!holds) throw std::runtime_error("visitors room: expected " + what);
    }

    std::string KeyOf(const std::string& nameOrKey) const {
        // An unknown name comes back as it is. That lets raw keys through, including ones that no
        // asset has.
        const platform::AssetEntry* entry = loader->Catalog().FindByName(nameOrKey);
        return entry != nullptr ? entry->key : nameOrKey;
    }
    std::string KeyList(const std::vector<std::string>& names) const {
        std::string text = "[";
        // The text starts as "[", so a length above 1 means an entry is already there and a comma
        // is due. Keys a and b give ["a","b"], and no names give []. Keys are not escaped, so they
        // must not contain quotes.
        for (const std::string& name : names) text += (text.size() > 1 ? ",\"" : "\"") + KeyOf(name) + "\"";
        return text + "]";
    }

    // Points a reference field of a component at an object (what a template's {"ref": ...} does).
    void SetReference(platform::Component& component, std::string_view field, platform::GameObject* object) {
        const platform::ComponentType* type = registry->TypeOf(component);
        // An unregistered component and an unknown field both end as a null info, which the check
        // below turns into one exception before anything is dereferenced.
        const platform::FieldInfo* info = type != nullptr ? type->fields->Find(field) : nullptr;
        // The field is located from the address that type->self returns, not from the Component
        // reference itself. An object that the field does not accept also fails here.
        Require(info != nullptr && info->Type().assignReference(info->Locate(type->self(component)), object),
                "a reference field " + std::string(field));
    }
    // Values go in as text: a plain number for a picture id, a JSON array for the outline and the
    // key lists.
    void SetField(platform::Component& component, std::string_view field, const std::string& text) {
        std::string error;
        Require(registry->SetField(component, field, text, &error), std::string(field) + " set (" + error + ")");
    }

    // The room, its frames and points, the scene with its reactions; nothing initialised yet.
    void Build(const RoomLayout& layout) {
        // A fresh progress record drops what an earlier set-up left, and it must exist before its
        // Id can be written.
        gameData->Data().Progress = GameData::ColoringProgress{};
        gameData->Data().Progress->Id = layout.progressId;
        gameData->Data().LastUnlockPictureId = layout.lastUnlockPictureId;

        room = world.CreateGameObject("GalleryRoom");
        // Kept inactive until the end of Build, so that no component wakes while its fields and
        // references are still unset.
        room->SetActive(false);
        room->AddComponent<RoomController>();  // names the room; the room's own logic is not run here
        auto* floor = world.CreateGameObject("Floor", &room->GetTransform())->AddComponent<RoomFloor>();
        SetField(*floor, "m_outline", "[[-5, -4], [5, -4], [5, 3.6], [-5, 3.6]]");
        platform::GameObject* visitorsObject = world.CreateGameObject("Visitors", &room->GetTransform());
        visitors = visitorsObject->AddComponent<VisitorsController>();
        SetField(*visitors, "m_visitorPrefabs", KeyList(layout.visitors));
        SetReference(*visitors, "m_roomFloor", floor->GetGameObject());
        for (int i = 0; i < layout.pictures; ++i) {
            // Centres the row on x = 0 with 1.9 between frames. Five frames stand at -3.8, -1.9,
            // 0, 1.9 and 3.8; two stand at -0.95 and 0.95.
            const float x = (static_cast<float>(i) - (layout.pictures - 1) / 2.0f) * 1.9f;
            platform::GameObject* frame = world.CreateGameObject("Frame_" + std::to_string(i), &room->GetTransform());
            frame->GetTransform().SetPosition({x, 2.0f, BackWallZ});
            auto* picture = frame->AddComponent<PictureItem>();
            // The id equals the index, so frames[i] is always picture i.
            SetField(*picture, "m_pictureId", std::to_string(i));
            frames.push_back(picture);
            for (int j = 0; j < layout.pointsPerPicture; ++j) {
                platform::GameObject* spot = world.CreateGameObject(
                    "VisitorPoint_" + std::to_string(i) + "_" + std::to_string(j), &visitorsObject->GetTransform());
                // The three default points stand at -0.6, 0 and 0.6 from the frame's centre. Even
                // ones are at z = 2.2 and the middle one at 1.9, which staggers them. With one
                // point per picture it stands at -0.6.
                spot->GetTransform().SetPosition({x + (static_cast<float>(j) - 1) * 0.6f, 0, BackWallZ - 1.8f - 0.3f * static_cast<float>(j % 2)});
                auto* point = spot->AddComponent<VisitorPoint>();
                // This link is what Picture() returns, and PointsOf finds a picture's points by
                // it.
                SetReference(*point, "m_picture", frame);
            }
        }
        // Injected after its fields are set and while the room is still inactive.
        visitors->Inject(container);

        // The scene controller is only asked for its reactions: it is never woken.
        platform::GameObject* sceneObject = world.CreateGameObject("SceneController");
        sceneObject->SetActive(false);
        scene = sceneObject->AddComponent<SceneController>();
        platform::GameObject* reactionsObject = world.CreateGameObject("VisitorReactions");
        reactions = reactionsObject->AddComponent<VisitorReactionsController>();
        SetField(*reactions, "m_reactions", KeyList(layout.reactions));
        SetReference(*reactions, "m_root", reactionsObject);
        reactions->Inject(container);
        // The visitors get the scene in Show and reach the reactions through this reference.
        SetReference(*scene, "m_visitorsReactions", reactionsObject);
        // Last, once all parts of the room are connected.
        room->SetActive(true);
    }

    // A camera looking at the back wall from the front of the room, and the room's light.
    platform::Camera* AddView() {
        platform::GameObject* eye = world.CreateGameObject("RoomCamera");
        eye->GetTransform().SetPosition({0, 3.4f, -5.0f});
        // The direction is worked out from the current position, so the position has to be set
        // first.
        eye->GetTransform().LookAt(platform::Vec3{0, 1.0f, 2.0f});
        auto* camera = eye->AddComponent<platform::Camera>();
        camera->SetFieldOfView(60);
        platform::GameObject* sun = world.CreateGameObject("RoomLight");
        sun->GetTransform().SetLocalEulerAngles({50, 25, 0});
        sun->AddComponent<platform::Light>();
        return camera;
    }

    // What the room scene does when it is shown.
    void Show() {
        // The reactions go first, so they are ready when the visitors are placed. After both have
        // been deinitialised this may be called again.
        reactions->Initialize();
        visitors->Initialize(*scene);
    }

    // Adding 0.5 rounds to the nearest frame, so 0.1 seconds gives 3 frames even if the division
    // lands slightly below 3. Less than half a frame steps nothing.
    void Step(float seconds) { world.StepFrames(static_cast<int>(seconds / Frame + 0.5f), Frame); }
    template <typename Condition>
    bool StepUntil(Condition done, float seconds) {
        // The condition is asked before each frame and once more after the last, so it runs at
        // least once even for zero seconds. Tests use this to collect what they see along the way.
        for (int frame = 0; frame < static_cast<int>(seconds / Frame); ++frame) {
            if (done()) return true;
            world.Step(Frame);
        }
        return done();
    }

    std::vector<VisitorPoint*> PointsOf(const PictureItem* picture) const {
        std::vector<VisitorPoint*> found;
        for (VisitorPoint* point : visitors->GetGameObject()->GetComponentsInChildren<VisitorPoint>())
            if (point->Picture() == picture) found.push_back(point);
        return found;
    }
    static float Flat(platform::Vec3 a, platform::Vec3 b) {
        // Both vectors are copies, so dropping the height does not touch the caller's values.
        a.y = b.y = 0;
        return (a - b).Length();
    }
    // How straight the visitor looks at the point (1: right at it).
    static float Facing(const Visitor& visitor, platform::Vec3 point) {
        platform::Vec3 to = point - visitor.GetTransform().GetPosition();
        // Pictures hang at y = 2, so the height is dropped and only the heading counts. The result
        // is 1 straight ahead, 0 to the side and -1 behind; it means nothing for a point directly
        // above the visitor.
        to.y = 0;
        platform::Vec3 forward = visitor.GetTransform().Forward();
        forward.y = 0;
        return platform::Vec3::Dot(forward.Normalized(), to.Normalized());
    }

    // The first member is built first and destroyed last, so messages from setting up and tearing
    // down the others are captured too.
    platform::LogCapture log;
    // Declared before the loader, assets and container, so it outlives them. It owns the objects
    // behind the raw pointers below.
    platform::World world;
    std::shared_ptr<platform::ComponentRegistry> registry;
    std::unique_ptr<platform::AssetLoader> loader;
    std::shared_ptr<platform::LoadedAssets> assets;
    std::shared_ptr<GameDataModel> gameData;
    platform::Container container;

    // This pointer and the next three are null until Build has run.
    platform::GameObject* room = nullptr;
    VisitorsController* visitors = nullptr;
    SceneController* scene = nullptr;
    VisitorReactionsController* reactions = nullptr;
    std::vector<PictureItem*> frames;
};

}  // namespace skrivo::testing

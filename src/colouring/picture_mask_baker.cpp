/*
 * Rebuilds a picture's masks offline, in a world of its own. Each colouring part in turn is viewed
 * square-on by a temporary orthographic camera while a temporary BakeMaterial paints the mask and
 * makes the aim points. The results gather in BakedPart records, and the files are touched after
 * the last part has succeeded: first the mask images, then the template, whose JSON is edited in
 * memory and written out whole.
 */
#include "colouring/picture_mask_baker.h"

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "colouring/coloring_part.h"
#include "colouring/picture_stage.h"
#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace skrivo {

namespace {

// The far plane is set at twice this distance, so the part's centre, 10 units away, lies midway
// through a view depth of about 20.
constexpr float CameraDistance = 10.0f;

// What one part's bake leaves for the writing phase, which no longer needs the part itself.
struct BakedPart {
    std::string objectName;
    int32_t parts = 0;
    BakeMaterial::MaskType layout = BakeMaterial::MaskType::Horizontal;
    float accuracy = 1.0f;
    std::vector<std::array<double, 3>> points;  // local to the part
    // Shared with the BakeMaterial during the bake; this reference keeps the pixels after that
    // component is destroyed, until they are saved.
    std::shared_ptr<platform::Texture2D> mask;
    std::filesystem::path maskFile;
};

float Rounded(float v) {
    // Keeps four decimals: 0.123456 becomes 1234.56, rounds to 1235 and comes back as 0.1235.
    return std::round(v * 10000.0f) / 10000.0f;
}

std::string_view NameOf(BakeMaterial::MaskType type) {
    for (const auto& [name, value] : EnumEntries(type))
        if (value == type) return name;
    return "Horizontal";
}

// The template's BakeMaterial settings of the object named `name`, when it has one.
const platform::Json* BakeSettingsOf(const platform::Json& templ, const std::string& name) {
    // The first BakeMaterial found under a matching name wins. The returned pointer leads into
    // `templ`, so the template must not be changed while it is in use.
    for (const platform::Json& object : templ["objects"]) {
        if (object.value("name", "") != name || !object.contains("components")) continue;
        for (const platform::Json& component : object["components"])
            if (component.value("type", "") == "BakeMaterial") return &component;
    }
    return nullptr;
}

bool BakePart(platform::World& world, PictureStage& stage, ColoringPart& part, const platform::Json* settings,
              const MaskBakeOptions& options, std::ostream& out, BakedPart& baked) {
    const std::string name = part.GetGameObject()->GetName();
    baked.objectName = name;
    // Each setting is chosen separately, so a caller may override the count and still take
    // accuracy and layout from the template. Without either source, accuracy is 1 and the layout
    // Horizontal.
    baked.parts = options.parts.value_or(
        settings != nullptr ? settings->value("m_partsCount", part.MaskParts()) : part.MaskParts());
    baked.accuracy =
        options.accuracy.value_or(settings != nullptr ? settings->value("m_accuracy", 1.0f) : 1.0f);
    baked.layout = BakeMaterial::MaskType::Horizontal;
    if (options.layout) {
        baked.layout = *options.layout;
    } else if (settings != nullptr && settings->contains("m_maskType")) {
        // A layout name that matches no entry leaves Horizontal in place.
        for (const auto& [text, value] : EnumEntries(baked.layout))
            if ((*settings)["m_maskType"] == std::string(text)) baked.layout = value;
    }
    if (baked.parts < 1 || baked.parts > ColoringPart::kMaximumMaskParts) {
        platform::Log::Error("Picture '{0}', part '{1}': {2} mask parts asked for (1 to {3})",
                             stage.TemplateEntry().name, name, baked.parts, ColoringPart::kMaximumMaskParts);
        return false;
    }
    if (!part.Main()) {
        platform::Log::Error("Picture '{0}', part '{1}': its artwork (_MainTex) is missing",
                             stage.TemplateEntry().name, name);
        return false;
    }
    // The output path is looked up before the bake, so a part with nowhere to save its mask fails
    // before a camera is made for it.
    baked.maskFile = stage.FileOf(part.MaskKey().key);
    if (baked.maskFile.empty()) {
        platform::Log::Error("Picture '{0}', part '{1}': its mask key is not in the catalogue",
                             stage.TemplateEntry().name, name);
        return false;
    }

    // Only this part answers ray casts.
    for (platform::Collider* collider : stage.Root()->GetComponentsInChildren<platform::Collider>(true))
        collider->SetEnabled(collider->GetGameObject() == part.GetGameObject());
    part.Initialize(nullptr, {1, 0, 0});

    auto* renderer = part.GetComponent<platform::MeshRenderer>();
    auto* filter = part.GetComponent<platform::MeshFilter>();
    if (renderer == nullptr || filter == nullptr || !filter->GetSharedMesh()) {
        platform::Log::Error("Picture '{0}', part '{1}': no mesh to bake", stage.TemplateEntry().name, name);
        return false;
    }
    const platform::Bounds local = filter->GetSharedMesh()->GetBounds();
    const platform::Vec3 size = platform::Vec3::Scale(local.Size(), part.GetTransform().GetLossyScale());
    // The floor of 1e-4 keeps a flat or empty mesh from causing a division by zero here.
    const float aspect = std::max(size.x, 1e-4f) / std::max(size.y, 1e-4f);
    baked.mask = std::make_shared<platform::Texture2D>(part.Main()->Width(), part.Main()->Height(),
                                                       platform::Color::White());
    // Enough screen pixels that every texel of the part is met by a sample.
    const float width =
        std::max(static_cast<float>(baked.mask->Width()), static_cast<float>(baked.mask->Height()) * aspect);
    // A 512 x 512 mask on a part 2 wide and 1 high has aspect 2: the width is the larger of 512
    // and 1024, so the screen becomes 1024 x 512. Both directions then have at least one pixel per
    // texel, while the screen keeps the part's proportions.
    const int screenWidth = static_cast<int>(std::ceil(width));
    const int screenHeight = static_cast<int>(std::ceil(width / aspect));
    world.GetInput().SetScreenSize(screenWidth, screenHeight);

    platform::GameObject* cameraObject = world.CreateGameObject("BakeCamera");
    const platform::Vec3 centre = part.GetTransform().TransformPoint(local.center);
    // The camera stands on the side opposite the part's forward and shares its rotation, so it
    // looks straight at the part and the view's edges run along the part's own axes.
    cameraObject->GetTransform().SetPositionAndRotation(
        centre - part.GetTransform().Forward() * CameraDistance, part.GetTransform().GetRotation());
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->SetOrthographic(true);
    // Orthographic size is half the visible height, so the part fills the view from top to bottom;
    // the screen's proportions make it fill the width too.
    camera->SetOrthographicSize(size.y * 0.5f);
    camera->SetNearClipPlane(0.01f);
    camera->SetFarClipPlane(CameraDistance * 2.0f);
    world.Step(platform::kSteppedFrameSeconds);

    auto* bake = part.GetGameObject()->AddComponent<BakeMaterial>();
    bake->Setup(camera, baked.mask, renderer);
    bake->SetPartsCount(baked.parts);
    bake->SetMaskType(baked.layout);
    bake->SetAccuracy(baked.accuracy);
    bake->SetProgress([&out](int32_t done, int32_t all) {
        out << platform::Format("Create points {0} / {1}", done, all) << "\n";
    });
    const bool ok = bake->CreateMask();
    if (ok) {
        // CreateMask leaves its points on the part. Their local positions are read because the
        // template stores each point as a child of the part.
        for (platform::Transform* point : part.PointsPositions()) {
            const platform::Vec3 p = point->GetLocalPosition();
            baked.points.push_back({Rounded(p.x), Rounded(p.y), Rounded(p.z)});
        }
    } else {
        platform::Log::Error("Picture '{0}', part '{1}': the mask did not bake", stage.TemplateEntry().name,
                             name);
    }
    // Reached on success and failure alike, so a failed bake leaves neither its component nor its
    // camera behind. The earlier returns happen before either exists.
    world.Destroy(bake);
    world.Destroy(cameraObject);
    world.Step(platform::kSteppedFrameSeconds);
    return ok;
}

// Writes the bake into the template: counts, settings, point objects and their references.
void WriteBack(platform::Json& templ, const std::vector<BakedPart>& parts) {
    // Works in three passes: collect the ids of the baked parts, drop their old points, then copy
    // the remaining objects with the new data. The ids must come first because a point may stand
    // before its parent in the array.
    platform::Json& objects = templ["objects"];
    std::map<std::string, const BakedPart*> byName;
    for (const BakedPart& part : parts) byName[part.objectName] = &part;
    std::map<std::string, std::string> idOf;  // part name -> object id
    // Old points are the "part_k" children of baked parts.
    platform::Json result = platform::Json::array();
    for (const platform::Json& object : objects) {
        const std::string name = object.value("name", "");
        if (object.contains("id") && byName.count(name)) idOf[name] = object["id"];
    }
    for (const platform::Json& object : objects) {
        const std::string parent = object.value("parent", "");
        bool oldPoint = false;
        // Both conditions must hold: a "part_3" under a baked part is dropped, while a "part_3"
        // under another parent, or a child with a different name, is kept.
        for (const auto& [name, id] : idOf)
            if (parent == id && object.value("name", "").rfind("part_", 0) == 0) oldPoint = true;
        if (!oldPoint) result.push_back(object);
    }
    platform::Json final = platform::Json::array();
    for (platform::Json object : result) {
        const std::string name = object.value("name", "");
        auto it = byName.find(name);
        // Objects that were not baked, or that have no id for points to refer to, are copied
        // unchanged.
        if (it == byName.end() || !idOf.count(name)) {
            final.push_back(object);
            continue;
        }
        const BakedPart& part = *it->second;
        const std::string id = idOf[name];
        platform::Json components = platform::Json::array();
        platform::Json refs = platform::Json::array();
        // These ids must match the ones given to the point objects below. For a part with id
        // "leaf" the first is "leaf_part_0", and the order of the references is the order of the
        // mask parts' points.
        for (size_t k = 0; k < part.points.size(); ++k)
            refs.push_back({{"ref", platform::Format("{0}_part_{1}", id, k)}});
        for (platform::Json component : object["components"]) {
            const std::string type = component.value("type", "");
            // The old settings are left out and one fresh BakeMaterial is added after the loop, so
            // repeated bakes do not pile them up.
            if (type == "BakeMaterial") continue;
            if (type == "ColoringPart") {
                component["m_maskParts"] = part.parts;
                component["m_pointsPositions"] = refs;
            }
            components.push_back(component);
        }
        // Records the values really used, including overrides from the caller, so the next bake
        // without options repeats them.
        components.push_back({{"type", "BakeMaterial"},
                              {"m_accuracy", part.accuracy},
                              {"m_maskType", std::string(NameOf(part.layout))},
                              {"m_partsCount", part.parts}});
        object["components"] = components;
        final.push_back(object);
        for (size_t k = 0; k < part.points.size(); ++k) {
            const auto& p = part.points[k];
            final.push_back({{"id", platform::Format("{0}_part_{1}", id, k)},
                             {"name", platform::Format("part_{0}", k)},
                             {"parent", id},
                             {"position", platform::Json::array({p[0], p[1], p[2]})}});
        }
    }
    // `objects` refers into `templ`, so this assignment is what changes the caller's document.
    objects = final;
}

}  // namespace

bool BakePictureMasks(const std::filesystem::path& assetsFolder, std::string_view picture,
                      const MaskBakeOptions& options, std::ostream& out) {
    platform::World world;
    std::string error;
    auto stage = PictureStage::Load(world, assetsFolder, picture, error);
    if (!stage) {
        platform::Log::Error("bake-masks: {0}", error);
        return false;
    }
    std::ifstream file(stage->TemplateFile(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // Parsing is told not to throw; bad text gives a discarded value, which the next check catches
    // together with a missing "objects" list.
    platform::Json templ = platform::Json::parse(text.str(), nullptr, false);
    if (templ.is_discarded() || !templ.contains("objects")) {
        platform::Log::Error("bake-masks: '{0}' is not a template", stage->TemplateFile().string());
        return false;
    }
    std::vector<BakedPart> baked;
    for (ColoringPart* part : stage->Parts()) {
        BakedPart result;
        if (!BakePart(world, *stage, *part, BakeSettingsOf(templ, part->GetGameObject()->GetName()), options,
                      out, result))
            return false;
        baked.push_back(std::move(result));
    }
    if (baked.empty()) {
        platform::Log::Error("bake-masks: '{0}' has no colouring part", stage->TemplateEntry().name);
        return false;
    }
    // Masks are saved before the template, so if one cannot be written the template still has its
    // old counts and points.
    for (const BakedPart& part : baked) {
        if (!part.mask->SavePng(part.maskFile)) {
            platform::Log::Error("bake-masks: cannot write '{0}'", part.maskFile.string());
            return false;
        }
    }
    WriteBack(templ, baked);
    std::ofstream outFile(stage->TemplateFile(), std::ios::binary | std::ios::trunc);
    outFile << templ.dump(2) << "\n";
    if (!outFile) {
        platform::Log::Error("bake-masks: cannot write '{0}'", stage->TemplateFile().string());
        return false;
    }
    out << platform::Format("skrivo: baked {0} masks of {1} into {2}", baked.size(),
                            stage->TemplateEntry().name, stage->TemplateFile().string())
        << "\n";
    return true;
}

}  // namespace skrivo

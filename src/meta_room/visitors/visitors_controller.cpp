/*
 * Fills a room with visitors when it is shown and chooses the points they stand at. Initialize
 * groups the points by picture on its first call, sets them all to Empty, then has CreateVisitors
 * work out the visitor limit and instantiate prefabs until the limit, the points or the usable
 * prefabs run out. GetNextPoint supplies each visitor's first point and answers later requests
 * from the same groups. Inject has to come first, because the container and the game data model
 * are used without a null check.
 */
#include "meta_room/visitors/visitors_controller.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "framework/utilities/global_random.h"
#include "meta_room/room/picture_item.h"
#include "meta_room/room/room_controller.h"
#include "meta_room/room/room_floor.h"
#include "meta_room/room/scene_controller.h"
#include "meta_room/visitors/visitor.h"
#include "meta_room/visitors/visitor_point.h"
#include "meta_room/visitors/visitor_reactions_controller.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "runner/game_data/game_data.h"
#include "runner/level/prefab.h"

namespace skrivo {

void VisitorsController::Describe(platform::FieldList<VisitorsController>& fields) {
    fields.Add("m_defaultVisitorsCount", &VisitorsController::m_defaultVisitorsCount);
    fields.Add("m_visitorPrefabs", &VisitorsController::m_visitorPrefabs);
    fields.Add("m_roomFloor", &VisitorsController::m_roomFloor);
}

void VisitorsController::Inject(platform::Container& container) {
    m_container = &container;
    m_gameDataModel = container.Resolve<GameDataModel>();
}

void VisitorsController::Initialize(SceneController& sceneController) {
    m_sceneController = &sceneController;
    // The groups outlive DeInitialize and are reused at each showing, so points added under this
    // object after the first call are not picked up, and the stored raw pointers need the points
    // to stay alive.
    if (!m_pointsGathered) GatherPoints();
    // This has to precede CreateVisitors: a state left over from the previous showing could make
    // CanBeReserved refuse points that nobody stands at any more.
    for (auto& [picture, points] : m_picturePoints) {
        for (VisitorPoint* point : points) point->State = VisitorPointState::Empty;
    }
    // The room is named after the RoomController's object, when the controller stands in one.
    const auto* roomController = GetComponentInParent<RoomController>();
    const std::string& room = (roomController != nullptr ? roomController->GetGameObject() : GetGameObject())->GetName();
    if (m_visitorPrefabs.empty()) {
        platform::Log::Error("there are no visitors prefabs in room {0}", room);
    } else if (m_picturePoints.empty()) {
        platform::Log::Error("there are no visitors points in room {0}", room);
    } else {
        CreateVisitors();
    }
}

void VisitorsController::GatherPoints() {
    m_pointsGathered = true;
    for (VisitorPoint* point : GetGameObject()->GetComponentsInChildren<VisitorPoint>()) {
        PictureItem* picture = point->Picture();
        // Null is a valid key here, so points that face no picture share one group. They still
        // count as standing points but never as preferred ones.
        auto group = std::find_if(m_picturePoints.begin(), m_picturePoints.end(),
                                  [picture](const auto& entry) { return entry.first == picture; });
        if (group == m_picturePoints.end()) {
            m_picturePoints.emplace_back(picture, std::vector<VisitorPoint*>{});
            group = std::prev(m_picturePoints.end());
        }
        group->second.push_back(point);
    }
}

void VisitorsController::RecalculateMaxVisitors() {
    int32_t unlocked = 0;
    for (const auto& [picture, points] : m_picturePoints) {
        if (picture != nullptr && IsPictureUnlocked(*picture)) ++unlocked;
    }
    // The first unlocked picture adds nobody. With a default of 3, zero or one unlocked picture
    // gives 3 visitors, two give 4 and five give 7.
    m_maxVisitorsCount = unlocked + m_defaultVisitorsCount - (unlocked > 0 ? 1 : 0);
}

void VisitorsController::CreateVisitors() {
    // The limit is worked out only here, so a picture unlocked while the room is shown raises it
    // at the next Initialize.
    RecalculateMaxVisitors();
    // Templates are drawn from a shuffled bag: each pick is still uniform, and a room of five
    // shows five different people before anyone comes twice. A template that cannot be made
    // (its error is logged once) is left out of this showing.
    std::vector<platform::AssetRef> templates = m_visitorPrefabs;
    std::vector<platform::AssetRef> bag;
    while (static_cast<int32_t>(m_visitors.size()) < m_maxVisitorsCount && !templates.empty()) {
        // A refill starts from the templates that have not failed. With 3 prefabs and 5 visitors,
        // the first three all differ, then the bag is refilled and the last two differ from each
        // other.
        if (bag.empty()) bag = templates;
        const size_t pick = static_cast<size_t>(GlobalRandom::Range(0, static_cast<int32_t>(bag.size())));
        // Copied out before the erase, which would invalidate a reference into the bag.
        const platform::AssetRef prefab = bag[pick];
        bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(pick));
        platform::InstantiateOptions options;
        options.parent = &GetTransform();
        Visitor* visitor = InstantiatePrefabAs<Visitor>(*m_container, GetWorld(), prefab, options, "VisitorsController");
        if (visitor == nullptr) {
            // Both lists lose every entry equal to the failed prefab, so one listed twice is not
            // tried again. Shrinking the templates is also what ends the loop when nothing can be
            // made, since a failed pass adds no visitor.
            templates.erase(std::remove(templates.begin(), templates.end(), prefab), templates.end());
            bag.erase(std::remove(bag.begin(), bag.end(), prefab), bag.end());
            continue;
        }
        visitor->GetGameObject()->SetName(visitor->GetGameObject()->GetName() + " " +
                                          std::to_string(m_visitors.size() + 1));
        visitor->Init(*this);
        // With no current point and no preference, any free point at an unlocked picture is
        // preferred. Visitors placed in earlier passes have already been given theirs through
        // SetPoint.
        VisitorPoint* point = GetNextPoint(nullptr, nullptr);
        if (point == nullptr) {
            // More visitors than points: the room holds no more.
            GetWorld().Destroy(visitor->GetGameObject());
            break;
        }
        visitor->SetPoint(point);
        m_visitors.emplace_back(visitor);
    }
}

void VisitorsController::DeInitialize() {
    // Only the visitors go; the point groups stay for the next showing. A Ref whose visitor has
    // already been destroyed tests false and is skipped.
    for (const auto& visitor : m_visitors) {
        if (visitor) GetWorld().Destroy(visitor->GetGameObject());
    }
    m_visitors.clear();
}

void VisitorsController::PictureUnlocked(PictureItem& picture) {
    for (const auto& visitor : m_visitors) {
        if (visitor) visitor->PictureUnlocked(picture);
    }
}

bool VisitorsController::IsPictureUnlocked(const PictureItem& picture) const {
    const GameData& data = m_gameDataModel->Data();
    // Without progress the value is -1, so no picture with an id of 0 or more counts as unlocked.
    // With progress at 5 and 4 as the last unlocked id, pictures 0 to 3 count and 4 does not yet.
    const int32_t progress = data.Progress ? data.Progress->Id : -1;
    return picture.PictureId() < progress && picture.PictureId() != data.LastUnlockPictureId;
}

bool VisitorsController::IsPicturePreferred(const PictureItem& picture, int32_t currentPictureId,
                                            int32_t preferredPictureId) const {
    // A given preference replaces the other tests: that picture qualifies even when it is locked
    // or is the one the visitor already faces. An id of -1 stands for no preference.
    if (preferredPictureId != -1) return picture.PictureId() == preferredPictureId;
    return IsPictureUnlocked(picture) && picture.PictureId() != currentPictureId;
}

VisitorPoint* VisitorsController::GetNextPoint(const VisitorPoint* currentPoint, const PictureItem* preferredPicture) {
    const PictureItem* currentPicture = currentPoint != nullptr ? currentPoint->Picture() : nullptr;
    const int32_t currentPictureId = currentPicture != nullptr ? currentPicture->PictureId() : -1;
    const int32_t preferredPictureId = preferredPicture != nullptr ? preferredPicture->PictureId() : -1;
    std::vector<VisitorPoint*> preferred;
    std::vector<VisitorPoint*> others;
    for (const auto& [picture, points] : m_picturePoints) {
        const bool isPreferred = picture != nullptr && IsPicturePreferred(*picture, currentPictureId, preferredPictureId);
        for (VisitorPoint* point : points) {
            // Leaving out the current point means a visitor is never sent back to where it stands.
            // The state is only read here, so the caller must mark the chosen point before the
            // next call, or two visitors could get the same one.
            if (point == currentPoint || !VisitorPointStateExt::CanBeReserved(point->State)) continue;
            (isPreferred ? preferred : others).push_back(point);
        }
    }
    // The fallback is not ranked. If the requested picture has no free point, the choice is
    // uniform over all other free points, whether their pictures are locked, unlocked or absent.
    const std::vector<VisitorPoint*>& from = !preferred.empty() ? preferred : others;
    if (from.empty()) {
        platform::Log::Error("its impossible, we cant find a point, check room settings");
        return nullptr;
    }
    return from[static_cast<size_t>(GlobalRandom::Range(0, static_cast<int32_t>(from.size())))];
}

VisitorReactionsController* VisitorsController::ReactionsController() const {
    // Null before the first Initialize, and also when the scene's slot holds some other
    // implementation, so callers have to check the result.
    return m_sceneController != nullptr
               ? dynamic_cast<VisitorReactionsController*>(m_sceneController->ReactionsController())
               : nullptr;
}

std::shared_ptr<const platform::NavGrid> VisitorsController::FloorSurface() const {
    // A floor assigned in the template wins over one found among the parents.
    RoomFloor* floor = m_roomFloor != nullptr ? m_roomFloor : GetComponentInParent<RoomFloor>();
    return floor != nullptr ? floor->Surface() : nullptr;
}

std::vector<Visitor*> VisitorsController::Visitors() const {
    std::vector<Visitor*> alive;
    for (const auto& visitor : m_visitors)
        if (visitor) alive.push_back(visitor.Get());
    return alive;
}

}  // namespace skrivo

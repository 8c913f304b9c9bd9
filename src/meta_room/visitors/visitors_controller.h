#pragma once
// The visitors of one room: it makes them when the room is shown (more finished pictures,
// more visitors), hands out the standing points in front of the frames, and tells every
// visitor when a picture is uncovered. Points are grouped by the picture they face; a
// visitor asking for its next point prefers finished, uncovered pictures other than the one
// it stands at and falls back to any free point.
//
// Lifecycle: Initialize (room shown; the points are gathered on the first call) -> any number
// of GetNextPoint and PictureUnlocked -> DeInitialize (room hidden) destroys the visitors.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "meta_room/room/visitor_slots.h"
#include "platform/scene/ref.h"
#include "platform/templates/asset_ref.h"

namespace platform {
class Container;
class NavGrid;
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class GameDataModel;
class PictureItem;
class RoomFloor;
class SceneController;
class Visitor;
class VisitorPoint;
class VisitorReactionsController;

class VisitorsController : public VisitorsSlot {
public:
    static void Describe(platform::FieldList<VisitorsController>& fields);
    void Inject(platform::Container& container) override;

    void Initialize(SceneController& sceneController) override;
    void DeInitialize() override;
    void PictureUnlocked(PictureItem& picture) override;

    // A free point for a visitor standing at `currentPoint` (or at none), in front of
    // `preferredPicture` when one is given and has a free point. None (logged) when every
    // point is taken.
    VisitorPoint* GetNextPoint(const VisitorPoint* currentPoint, const PictureItem* preferredPicture);

    // The scene's reactions, or none when the scene has no VisitorReactionsController.
    VisitorReactionsController* ReactionsController() const;
    // The floor the visitors walk on; none without a RoomFloor.
    std::shared_ptr<const platform::NavGrid> FloorSurface() const;

    std::vector<Visitor*> Visitors() const;
    int32_t MaxVisitorsCount() const { return m_maxVisitorsCount; }
    bool IsPictureUnlocked(const PictureItem& picture) const;

private:
    void GatherPoints();
    void CreateVisitors();
    void RecalculateMaxVisitors();
    bool IsPicturePreferred(const PictureItem& picture, int32_t currentPictureId, int32_t preferredPictureId) const;

    int32_t m_defaultVisitorsCount = 3;
    std::vector<platform::AssetRef> m_visitorPrefabs;
    RoomFloor* m_roomFloor = nullptr;

    std::shared_ptr<GameDataModel> m_gameDataModel;
    platform::Container* m_container = nullptr;
    std::vector<platform::Ref<Visitor>> m_visitors;
    std::vector<std::pair<PictureItem*, std::vector<VisitorPoint*>>> m_picturePoints;
    bool m_pointsGathered = false;
    int32_t m_maxVisitorsCount = 0;
    SceneController* m_sceneController = nullptr;
};

}  // namespace skrivo

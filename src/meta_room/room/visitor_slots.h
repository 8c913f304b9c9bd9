#pragma once
// Where the visitors plug into the room. The room scene holds one reactions controller (the
// speech bubbles over visitors) and each room may hold a visitors controller (the people who
// walk the room's floor and react to a newly uncovered picture). Both slots are optional: a
// room without visitors works the same. The visitors' own components derive from these.

#include "platform/scene/component.h"

namespace skrivo {

class PictureItem;
class SceneController;

// Base of VisitorReactionsController.
class VisitorReactionsSlot : public platform::Component {
public:
    virtual void Initialize() {}
    virtual void DeInitialize() {}
};

// Base of VisitorsController.
class VisitorsSlot : public platform::Component {
public:
    virtual void Initialize(SceneController& sceneController) { (void)sceneController; }
    virtual void DeInitialize() {}
    virtual void PictureUnlocked(PictureItem& picture) { (void)picture; }
};

}  // namespace skrivo

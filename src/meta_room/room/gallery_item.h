#pragma once
// What the player can pick in the room: a frame or a decoration. Its UiId names it for the
// meta panel's edit buttons; GetUiPoint is where such a button floats.

#include <string>

#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace platform {
class Transform;
}  // namespace platform

namespace skrivo {

class GalleryItem : public platform::Component {
public:
    static void Describe(platform::FieldList<GalleryItem>& fields) {
        fields.Add("m_uiId", &GalleryItem::m_uiId);
    }

    const std::string& UiId() const { return m_uiId; }
    // The base has none.
    virtual platform::Transform* GetUiPoint() const { return nullptr; }

private:
    std::string m_uiId;
};

// A decoration's model (a plant, a bench, a column...): the point its edit button floats at.
class DecorationModel : public platform::Component {
public:
    static void Describe(platform::FieldList<DecorationModel>& fields) {
        fields.Add("m_uiPoint", &DecorationModel::m_uiPoint);
    }

    platform::Transform* UiPoint() const { return m_uiPoint; }
    void Initialize() {}
    void DeInitialize() {}

private:
    platform::Transform* m_uiPoint = nullptr;
};

}  // namespace skrivo

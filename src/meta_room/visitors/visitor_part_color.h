#pragma once
// The colour of one part of a visitor (a sleeve, a shoe, the hair), painted into its object's own
// copy of the mesh as vertex colours when it wakes. Every part then draws with one of a few
// white materials, so a room of visitors is a few merged batches whatever their colours.

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class VisitorPartColor : public platform::Component {
public:
    static void Describe(platform::FieldList<VisitorPartColor>& fields);

    platform::Color Color() const { return m_color; }

protected:
    void Awake() override;

private:
    platform::Color m_color = platform::Color::White();
};

}  // namespace skrivo

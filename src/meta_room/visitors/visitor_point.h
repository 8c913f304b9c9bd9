#pragma once
// A standing spot in front of a frame: visitors walk to it, stop and look at its picture. Its
// state says whether a visitor is on the way (Reserved), standing there (HasVisitor) or
// whether it is free.

#include <cstdint>

#include "platform/scene/component.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class PictureItem;
class Visitor;

enum class VisitorPointState : int32_t {
    Empty = 0,
    Reserved = 1,
    HasVisitor = 2,
    PrepareToBeEmpty = 3,
};

namespace VisitorPointStateExt {
constexpr bool CanBeReserved(VisitorPointState state) {
    return state == VisitorPointState::Empty || state == VisitorPointState::PrepareToBeEmpty;
}
}  // namespace VisitorPointStateExt

class VisitorPoint : public platform::Component {
public:
    static void Describe(platform::FieldList<VisitorPoint>& fields);

    PictureItem* Picture() const { return m_picture; }

    VisitorPointState State = VisitorPointState::Empty;
    // A visitor the point can carry; the visitors' logic does not read it.
    skrivo::Visitor* Visitor = nullptr;

private:
    PictureItem* m_picture = nullptr;
};

}  // namespace skrivo

/*
 * Lists the picture as the point's one described field; its State is runtime data.
 */
#include "meta_room/visitors/visitor_point.h"

#include "meta_room/room/picture_item.h"
#include "platform/templates/fields.h"

namespace skrivo {

void VisitorPoint::Describe(platform::FieldList<VisitorPoint>& fields) {
    fields.Add("m_picture", &VisitorPoint::m_picture);
}

}  // namespace skrivo

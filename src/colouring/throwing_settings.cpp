/*
 * Registers the flight values of a thrown pencil under their member names; the strings are the
 * names the field system knows them by, so they are separate from the C++ identifiers.
 */
#include "colouring/throwing_settings.h"

#include "platform/templates/fields.h"

namespace skrivo {

void ThrowingSettings::Describe(platform::FieldList<ThrowingSettings>& fields) {
    fields.Add("initialHeightDelta", &ThrowingSettings::initialHeightDelta);
    fields.Add("timeToSetFromPosition", &ThrowingSettings::timeToSetFromPosition);
    fields.Add("middlePointOffset", &ThrowingSettings::middlePointOffset);
    fields.Add("middlePointHeight", &ThrowingSettings::middlePointHeight);
    fields.Add("flyingTime", &ThrowingSettings::flyingTime);
}

}  // namespace skrivo

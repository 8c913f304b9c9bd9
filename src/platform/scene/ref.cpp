/*
 * Frees a liveness record once its last reference has been released.
 */
#include "platform/scene/ref.h"

namespace platform::detail {

void DeleteLiveness(Liveness* l) { delete l; }

}  // namespace platform::detail

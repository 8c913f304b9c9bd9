/*
 * Names an argument record after its run-time class, using typeid on the polymorphic object.
 */
#include "framework/modules/abstract_args.h"

#include <typeinfo>

#include "platform/core/type_name.h"

namespace skrivo {

std::string AbstractArgs::ToString() const {
    return platform::TypeName(typeid(*this));
}

}  // namespace skrivo

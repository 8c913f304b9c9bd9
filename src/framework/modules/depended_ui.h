#pragma once
// The interface part of a meta module: bound under DependedUiBase in the module's container.
// It follows the shown state of the object it depends on (its module or view) and, while
// shown, keeps its start panel up through the panel manager.

#include <memory>
#include <typeindex>

#include "framework/modules/base_module.h"

namespace skrivo {

class DependedUiBase : public BaseModule {
protected:
    std::type_index BaseClass() const override { return typeid(DependedUiBase); }
    void BindBase(platform::Container& container, const std::string* id) override;
};

}  // namespace skrivo

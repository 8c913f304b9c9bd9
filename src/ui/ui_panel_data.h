#pragma once
// Base of every argument record handed to a panel when it is shown or updated. The manager
// never looks inside; each panel casts to its own record (see UiPanel<T>). Null is allowed
// everywhere.

namespace skrivo {

class UIPanelData {
public:
    UIPanelData() = default;
    virtual ~UIPanelData() = default;
};

}  // namespace skrivo

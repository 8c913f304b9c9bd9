#pragma once
// The contract of every widget in the result panel's queues. SetupWidget answers true when the
// widget shows itself and false when it takes no part; a widget that takes no part calls
// `eventWidgetHideFinished` at once, one that takes part calls it when it is done, which
// starts the next widget of its queue (a widget that ends its queue never calls it).

#include <functional>

#include "meta_modules/result_screen/result_panel_data.h"

namespace skrivo {

class IResultWidget {
public:
    virtual ~IResultWidget() = default;
    virtual bool SetupWidget(const std::shared_ptr<ResultPanelData>& resultPanelData,
                             std::function<void()> eventWidgetHideFinished) = 0;
};

}  // namespace skrivo

#pragma once
// Ordering of installers and waiters: ascending Order, 0 for objects without one.

#include <algorithm>
#include <memory>
#include <vector>

namespace skrivo {

class IOrder {
public:
    virtual ~IOrder() = default;
    virtual int Order() const = 0;
};

namespace OrderExtension {

template <typename T>
int OrderOf(const T* object) {
    if (const auto* ordered = dynamic_cast<const IOrder*>(object)) {
        return ordered->Order();
    }
    return 0;
}

// Sorts pointers (raw or shared) by ascending order; equal orders keep their list order.
template <typename Pointer>
void Sorter(std::vector<Pointer>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Pointer& a, const Pointer& b) { return OrderOf(&*a) < OrderOf(&*b); });
}

}  // namespace OrderExtension

}  // namespace skrivo

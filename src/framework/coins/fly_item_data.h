#pragma once
// One flight of items to a counter: how much it carries, where it starts and ends (world
// positions) and the pool the icons come from.

#include "platform/core/math.h"

namespace skrivo {

class CoinPool;

struct FlyItemData {
    double ItemsCount = 0.0;
    platform::Vec3 TargetPosition;
    platform::Vec3 StartPosition;
    CoinPool* Pool = nullptr;
};

}  // namespace skrivo

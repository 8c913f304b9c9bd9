#pragma once
// The coin icons of a panel, made in its template and lent out to flights: Get hands out a
// sleeping icon (awake, under the pool's object) or nullptr when all are flying; Return puts
// one back to sleep.

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class CoinPool : public platform::Component {
public:
    static void Describe(platform::FieldList<CoinPool>& fields);

    platform::GameObject* Get();
    void Return(platform::GameObject* icon);
    size_t FreeCount() const;

protected:
    void Awake() override;

private:
    std::vector<platform::GameObject*> m_items;
};

}  // namespace skrivo

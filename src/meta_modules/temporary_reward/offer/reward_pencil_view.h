#pragma once
// The offered skin drawn in the panel: a pencil made of interface images, its body and stripes
// in the skin's material colours. Stands where a 3D model of the skin would sit; the panel hands
// it the skin to show.

#include "platform/scene/component.h"

namespace platform {
class Image;
template <class T>
class FieldList;
}  // namespace platform

namespace skrivo {

struct PencilRewardConfig;

class RewardPencilView : public platform::Component {
public:
    static void Describe(platform::FieldList<RewardPencilView>& fields);

    // Colours the pencil as `skin`; none hides it.
    void Show(const PencilRewardConfig* skin);

private:
    platform::Image* m_body = nullptr;
    platform::Image* m_stripe = nullptr;
    platform::Image* m_cap = nullptr;
    platform::Image* m_lead = nullptr;
};

}  // namespace skrivo

#pragma once
// The room scene's pool of reaction effects: a visitor asks for a reaction over its head, a
// template is picked (only those for new pictures when asked), an idle instance of it is taken
// from the pool (or made when all are busy), played at the visitor's head tag and given back
// to the pool when its effect is over.
//
// Lifecycle: Initialize (room shown) makes one hidden instance per template under m_root (a
// template that cannot be made is logged once and never picked);
// PlayReaction any number of times; DeInitialize (room hidden) stops what runs and destroys
// every instance.

#include <map>
#include <vector>

#include "meta_room/room/visitor_slots.h"
#include "meta_room/visitors/visitor_reaction_request.h"
#include "platform/scene/ref.h"
#include "platform/templates/asset_ref.h"

namespace platform {
class Container;
class Transform;
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class VisitorReactionView;

class VisitorReactionsController : public VisitorReactionsSlot {
public:
    static void Describe(platform::FieldList<VisitorReactionsController>& fields);
    void Inject(platform::Container& container) override;

    void Initialize() override;
    void DeInitialize() override;
    void PlayReaction(const VisitorReactionRequest& request);

    // Idle instances of the template at `index` of m_reactions.
    size_t PooledCount(size_t index) const;
    size_t RunningCount() const { return m_running.size(); }

private:
    platform::Routine RunReaction(size_t index, VisitorReactionRequest request);
    VisitorReactionView* TakeInstance(size_t index);
    VisitorReactionView* CreateInstance(size_t index);
    void ReturnToPool(size_t index, VisitorReactionView& view);
    // Where idle instances wait: m_root, else this object.
    platform::Transform& PoolRoot();

    platform::Transform* m_root = nullptr;
    std::vector<platform::AssetRef> m_reactions;

    platform::Container* m_container = nullptr;
    // Per template: whether it is for a newly uncovered picture (read from its first instance).
    std::vector<bool> m_forNewPicture;
    // Per template: whether it could be made at all.
    std::vector<bool> m_usable;
    std::map<size_t, std::vector<platform::Ref<VisitorReactionView>>> m_pool;
    std::vector<platform::Ref<VisitorReactionView>> m_running;
};

}  // namespace skrivo

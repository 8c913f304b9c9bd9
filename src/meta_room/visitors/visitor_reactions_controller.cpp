/*
 * Chooses and plays reaction effects from pools kept per prefab index. Initialize makes one hidden
 * instance of each prefab and records which can be used; PlayReaction then draws among those that
 * suit the request and starts a routine for it. That routine borrows a view, hangs it on the
 * visitor, waits for it to finish and gives it back. Views out on loan are tracked in m_running,
 * so that DeInitialize can destroy them along with the pooled ones.
 */
#include "meta_room/visitors/visitor_reactions_controller.h"

#include <algorithm>

#include "framework/utilities/global_random.h"
#include "meta_room/visitors/visitor_reaction_view.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "runner/level/prefab.h"

namespace skrivo {

void VisitorReactionsController::Describe(platform::FieldList<VisitorReactionsController>& fields) {
    fields.Add("m_root", &VisitorReactionsController::m_root);
    fields.Add("m_reactions", &VisitorReactionsController::m_reactions);
}

void VisitorReactionsController::Inject(platform::Container& container) {
    m_container = &container;
}

void VisitorReactionsController::Initialize() {
    m_forNewPicture.assign(m_reactions.size(), false);
    m_usable.assign(m_reactions.size(), false);
    for (size_t i = 0; i < m_reactions.size(); ++i) {
        VisitorReactionView* view = CreateInstance(i);
        if (view == nullptr) continue;  // logged once; never picked while the room is shown
        m_pool[i].emplace_back(view);
        m_usable[i] = true;
    }
}

void VisitorReactionsController::DeInitialize() {
    // Comes first so that no waiting reaction resumes and puts a view back into a pool that is
    // being emptied.
    StopAllRoutines();
    for (auto& [index, views] : m_pool) {
        for (const auto& view : views)
            if (view) GetWorld().Destroy(view->GetGameObject());
    }
    // Borrowed views have left m_pool, so the loop above does not reach them.
    for (const auto& view : m_running)
        if (view) GetWorld().Destroy(view->GetGameObject());
    m_pool.clear();
    m_running.clear();
}

platform::Transform& VisitorReactionsController::PoolRoot() {
    return m_root != nullptr ? *m_root : GetTransform();
}

size_t VisitorReactionsController::PooledCount(size_t index) const {
    auto found = m_pool.find(index);
    return found != m_pool.end() ? found->second.size() : 0;
}

VisitorReactionView* VisitorReactionsController::CreateInstance(size_t index) {
    platform::InstantiateOptions options;
    options.parent = &PoolRoot();
    VisitorReactionView* view = InstantiatePrefabAs<VisitorReactionView>(
        *m_container, GetWorld(), m_reactions[index], options, "VisitorReactionsController");
    if (view == nullptr) return nullptr;
    view->GetGameObject()->SetActive(false);
    // The flag is known only from an instance, so it is copied here for PlayReaction to filter by
    // without creating one.
    if (index < m_forNewPicture.size()) m_forNewPicture[index] = view->ForNewPictureOpened();
    return view;
}

VisitorReactionView* VisitorReactionsController::TakeInstance(size_t index) {
    auto& idle = m_pool[index];
    while (!idle.empty()) {
        platform::Ref<VisitorReactionView> first = idle.front();
        idle.erase(idle.begin());
        // An idle view may have been destroyed meanwhile; its reference then tests false and the
        // next one is tried.
        if (first) return first.Get();
    }
    // The pool grows on demand: a second visitor drawing the same reaction while the first still
    // plays gets a new instance.
    return CreateInstance(index);
}

void VisitorReactionsController::ReturnToPool(size_t index, VisitorReactionView& view) {
    view.Stop();
    // Taken off the visitor's head, so the view does not vanish with that visitor later.
    view.GetTransform().SetParent(&PoolRoot(), false);
    view.GetGameObject()->SetActive(false);
    m_pool[index].emplace_back(&view);
}

void VisitorReactionsController::PlayReaction(const VisitorReactionRequest& request) {
    std::vector<size_t> candidates;
    for (size_t i = 0; i < m_reactions.size(); ++i) {
        // Both lists get the same length in Initialize, so the one size check covers both. Before
        // Initialize nothing qualifies.
        if (i < m_usable.size() && m_usable[i] && (!request.IsSpecificForNewPicture || m_forNewPicture[i])) {
            candidates.push_back(i);
        }
    }
    if (candidates.empty()) {
        platform::Log::Error("There is no reactions in list!");
        return;
    }
    // The upper bound is exclusive: three candidates draw 0, 1 or 2, which then maps back to a
    // prefab index.
    const size_t index = candidates[static_cast<size_t>(GlobalRandom::Range(0, static_cast<int32_t>(candidates.size())))];
    StartRoutine(RunReaction(index, request));
}

// The request is taken by value because the routine outlives the call that passed it.
platform::Routine VisitorReactionsController::RunReaction(size_t index, VisitorReactionRequest request) {
    VisitorReactionView* taken = TakeInstance(index);
    if (taken == nullptr) co_return;
    // Tests false once the view is destroyed, so it is checked again after each wait, where the
    // raw pointer could dangle.
    const platform::Ref<VisitorReactionView> view(taken);
    m_running.push_back(view);
    taken->GetTransform().SetParent(request.Tag != nullptr ? request.Tag : &PoolRoot(), false);
    taken->GetTransform().SetLocalPositionAndRotation({0, 0, 0}, platform::Quat::Identity());
    taken->GetGameObject()->SetActive(true);
    co_await platform::NextFrame();
    if (view) view->Play();
    // Ends when the view's timer clears its flag, or at once if the view is destroyed. The
    // request's Lifetime plays no part here.
    const platform::WaitInstruction playing = platform::WaitWhile([view] { return view && view->InProgress; });
    co_await playing;
    m_running.erase(std::remove(m_running.begin(), m_running.end(), view), m_running.end());
    // A reaction whose visitor has gone went with it.
    if (view) ReturnToPool(index, *view.Get());
}

}  // namespace skrivo

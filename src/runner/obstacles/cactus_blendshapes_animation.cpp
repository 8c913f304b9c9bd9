/*
 * Grows a cactus through a row of meshes by raising blend shape 0 of the shown one from 0 to
 * kFullWeight. PlayAnim starts at the current index, Update adds weight each frame, and ShowStage
 * brings in the next mesh when one is full. When growth ends, index stands past the last usable
 * stage, so PlayAnim does nothing more until Reset. skinnedMeshRenderers and speedList are matched
 * by index.
 */
#include "runner/obstacles/cactus_blendshapes_animation.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "runner/obstacles/obstacle_setup.h"

namespace skrivo {

void CactusBlendshapesAnimation::Describe(platform::FieldList<CactusBlendshapesAnimation>& fields) {
    fields.Inherit<BaseObjectWithAnimation>();
    fields.Add("skinnedMeshRenderers", &CactusBlendshapesAnimation::skinnedMeshRenderers);
    fields.Add("speedList", &CactusBlendshapesAnimation::speedList);
}

void CactusBlendshapesAnimation::OnCreated() {
    BaseObjectWithAnimation::OnCreated();
    if (skinnedMeshRenderers.empty())
        ReportMissingField(*this, "CactusBlendshapesAnimation", "skinnedMeshRenderers");
    // Too few speeds only cut the growth short: with 3 stages and 2 speeds the cactus stops at the
    // second stage, full size.
    if (speedList.size() < skinnedMeshRenderers.size())
        platform::Log::Error("{0}: CactusBlendshapesAnimation.speedList has {1} speeds for {2} stages",
                             ObjectPath(*GetGameObject()), speedList.size(), skinnedMeshRenderers.size());
    Reset();
}

void CactusBlendshapesAnimation::Reset() {
    index = 0;
    isPlaying = false;
    currentWeight = 0;
    m_current = skinnedMeshRenderers.empty() ? nullptr : skinnedMeshRenderers.front();
    for (platform::SkinnedMeshRenderer* stage : skinnedMeshRenderers) {
        if (stage == nullptr) continue;
        // A stage that has not been shown yet has no mesh: its weights start at 0 anyway.
        if (stage->GetSharedMesh()) stage->SetBlendShapeWeight(0, 0.0f);
        stage->GetGameObject()->SetActive(false);
    }
}

void CactusBlendshapesAnimation::PlayAnim() {
    if (isPlaying) return;
    // A stage without its speed would never finish growing: such data grows nothing.
    if (index >= static_cast<int>(skinnedMeshRenderers.size()) || index >= static_cast<int>(speedList.size()))
        return;
    PlaySound();
    isPlaying = true;
    ShowStage(index);
}

void CactusBlendshapesAnimation::ShowStage(int stage) {
    m_current = skinnedMeshRenderers[static_cast<size_t>(stage)];
    m_currentSpeed = speedList[static_cast<size_t>(stage)];
    // A null stage shows nothing but still takes its time, since Update keeps counting its weight.
    if (m_current != nullptr) m_current->GetGameObject()->SetActive(true);
}

void CactusBlendshapesAnimation::Update() {
    if (!isPlaying) return;
    // Speed is in weight per second, so 50 fills a stage in 2 seconds. Overshoot is dropped, not
    // carried into the next stage.
    currentWeight = std::min(kFullWeight, currentWeight + GetWorld().GetTime().DeltaTime() * m_currentSpeed);
    if (m_current != nullptr) m_current->SetBlendShapeWeight(0, currentWeight);
    if (currentWeight < kFullWeight) return;
    ++index;
    currentWeight = 0;
    const bool hasNext =
        index < static_cast<int>(skinnedMeshRenderers.size()) && index < static_cast<int>(speedList.size());
    if (!hasNext) {
        isPlaying = false;
        return;
    }
    // Hidden only once a successor is certain; the return above leaves the last stage standing.
    if (m_current != nullptr) m_current->GetGameObject()->SetActive(false);
    ShowStage(index);
}

}  // namespace skrivo

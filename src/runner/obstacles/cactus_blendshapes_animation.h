#pragma once
// A cactus that grows in stages when the runner's pencils reach it: each stage is a mesh of
// its own whose blend shape 0 takes it from its first to its full form; one stage is shown at
// a time, and the last stays at full size. It grows once per Reset.

#include <vector>

#include "runner/obstacles/base_object_with_animation.h"

namespace platform {
class SkinnedMeshRenderer;
}  // namespace platform

namespace skrivo {

class CactusBlendshapesAnimation : public BaseObjectWithAnimation {
public:
    static constexpr float kFullWeight = 100.0f;

    static void Describe(platform::FieldList<CactusBlendshapesAnimation>& fields);

    void PlayAnim() override;
    // Back to the first stage, not playing, every stage hidden at weight 0.
    void Reset();

    bool IsPlaying() const { return isPlaying; }
    int Index() const { return index; }
    float CurrentWeight() const { return currentWeight; }
    platform::SkinnedMeshRenderer* CurrentStage() const { return m_current; }

protected:
    void OnCreated() override;
    void Update() override;

private:
    void ShowStage(int stage);

    std::vector<platform::SkinnedMeshRenderer*> skinnedMeshRenderers;
    std::vector<float> speedList;

    platform::SkinnedMeshRenderer* m_current = nullptr;
    float m_currentSpeed = 0;
    int index = 0;
    float currentWeight = 0;
    bool isPlaying = false;
};

}  // namespace skrivo

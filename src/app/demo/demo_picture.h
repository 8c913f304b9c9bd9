#pragma once
// The picture at the end of the demonstration track: a "ColoringPart" surface whose mask
// parts are coloured (unlocked) or still paper. It drives the shader values of the mesh on
// its own object.

#include <vector>

#include "platform/scene/component.h"

namespace platform {
template <typename T>
class FieldList;
class MeshRenderer;
}  // namespace platform

namespace skrivo {

class DemoPicture : public platform::Component {
public:
    static constexpr int MaximumParts = 32;  // the shader's list of unlocked parts

    static void Describe(platform::FieldList<DemoPicture>& fields);

    int PartCount() const { return m_partCount; }
    // In ascending order, without repeats.
    const std::vector<int>& UnlockedParts() const { return m_unlockedParts; }
    bool IsUnlocked(int part) const;
    // Parts outside 0..PartCount()-1 are left out with a logged error.
    void SetUnlockedParts(std::vector<int> parts);

protected:
    void Awake() override;

private:
    void Apply();

    int m_partCount = 5;
    std::vector<int> m_unlockedParts;
    platform::MeshRenderer* m_surface = nullptr;
};

}  // namespace skrivo

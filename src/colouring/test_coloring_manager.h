#pragma once
// The stand-in manager of the test-colouring scene: starts its TestColoringController and
// answers every manager call with nothing (no runner, no level, no saving).
#include "colouring/i_coloring_manager.h"

namespace platform {
template <class T>
class FieldList;
class Camera;
}  // namespace platform

namespace skrivo {

class TestColoringController;

class TestColoringManager : public IColoringManager {
public:
    static void Describe(platform::FieldList<TestColoringManager>& fields);

    PlayerController* Player() const override { return nullptr; }
    void Finish(bool isWin) override { (void)isWin; }
    void SaveProgress() override {}
    void RemovePencil(Pencil* pencil) override { (void)pencil; }

    void Initialize(SkrivoLevelInfo& levelInfo, Mode mode) override { (void)levelInfo, (void)mode; }
    platform::Task<void> Activate(const ColoringPencils& pencils) override;
    void SetPause(bool isPause) override { (void)isPause; }
    void ContinueColoring() override {}
    void LevelCompleted() override {}
    void DeInitialize() override {}
    IColoringController* ColoringController() const override { return nullptr; }

    TestColoringController* Controller() const { return m_controller; }
    // For a scene made in code: set before the object is activated.
    void SetScene(platform::Camera* camera, TestColoringController* controller) {
        m_camera = camera;
        m_controller = controller;
    }

protected:
    void Awake() override;

private:
    platform::Camera* m_camera = nullptr;
    TestColoringController* m_controller = nullptr;
};

}  // namespace skrivo

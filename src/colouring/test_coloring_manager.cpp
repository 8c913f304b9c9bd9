/*
 * Starts the test controller when the object awakes, passing itself as the manager, so the
 * controller's save calls land in an empty method.
 */
#include "colouring/test_coloring_manager.h"

#include "colouring/test_coloring_controller.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/templates/fields.h"

namespace skrivo {

void TestColoringManager::Describe(platform::FieldList<TestColoringManager>& fields) {
    fields.Add("m_camera", &TestColoringManager::m_camera);
    fields.Add("m_controller", &TestColoringManager::m_controller);
}

// Nothing has to be waited for, so the task is already complete when returned.
platform::Task<void> TestColoringManager::Activate(const ColoringPencils& pencils) {
    (void)pencils;
    return platform::Task<void>::Completed();
}

void TestColoringManager::Awake() {
    if (m_controller == nullptr) {
        platform::Log::Error("TestColoringManager '{0}': no TestColoringController to run",
                             GetGameObject()->GetName());
        return;
    }
    // Null progress gives every part a null entry. IsActive is set last, so Update reads no
    // presses before the parts are initialized.
    m_controller->Initialize(this, m_camera, nullptr);
    m_controller->IsActive = true;
}

}  // namespace skrivo

/*
 * Builds a ring mesh and a material and places them on a child object in front of the camera.
 * Awake uses the texture resolved by Inject and reads the near plane and aspect ratio once, so
 * later camera changes are not followed. The setters store their value and pass it on if the
 * material and child exist; before Awake the stored value simply waits to be picked up there.
 */
#include "rendering/vignette_renderer.h"

#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/core/container.h"
#include "platform/render/render_resources.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"

namespace skrivo {

void VignetteRenderer::Describe(platform::FieldList<VignetteRenderer>& fields) {
    fields.Add("texture", &VignetteRenderer::texture);
    fields.Add("shader", &VignetteRenderer::shader);
    fields.Add("tint", &VignetteRenderer::tint);
    fields.Add("blendSrc", &VignetteRenderer::blendSrc);
    fields.Add("blendDst", &VignetteRenderer::blendDst);
    fields.Add("transparency", &VignetteRenderer::transparency);
    fields.Add("width", &VignetteRenderer::width);
}

void VignetteRenderer::Inject(platform::Container& container) {
    if (texture.IsSet()) {
        m_texture = container.Resolve<platform::RenderResources>()->GetTexture(texture, "VignetteRenderer.texture");
    }
}

std::shared_ptr<platform::Mesh> VignetteRenderer::BuildFrameMesh() {
    using platform::Vec3;
    using platform::Vec4;
    // Bottom left, top left, top right, bottom right. Corner i becomes vertices 2i (outer) and 2i
    // + 1 (inner), which the index list below relies on.
    const Vec3 corners[] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    std::vector<Vec3> positions;
    std::vector<Vec4> uv;
    for (const Vec3& corner : corners) {
        // Both copies have the same position and differ in their texture coordinates alone. The
        // ring has no area until the shader moves the inner copies.
        positions.push_back(corner);
        uv.push_back({0, 0, 0, 0});  // the outer edge
        positions.push_back(corner);
        uv.push_back({1, 1, 1, 1});  // the inner edge
    }
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->SetName("Vignette");
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::vector<Vec3>(8, Vec3{0, 0, 1}));
    mesh->SetUv(0, std::move(uv));
    // Six indices for each side: left uses vertices 0 to 3, top 2 to 5, right 4 to 7. The bottom
    // uses 6 and 7 and wraps round to 0 and 1 to close the ring.
    mesh->SetTriangles({0, 1, 2, 1, 3, 2, 2, 3, 5, 2, 5, 4, 4, 5, 7, 4, 7, 6, 6, 7, 1, 6, 1, 0});
    return mesh;
}

void VignetteRenderer::Awake() {
    camera = GetComponent<platform::Camera>();
    // Without a camera on this object, the ring is still built, from a near plane of 0.3 and a
    // square aspect.
    const float nearClip = camera != nullptr ? camera->GetNearClipPlane() : 0.3f;
    const float aspect = camera != nullptr ? camera->GetAspect() : 1.0f;

    root = GetWorld().CreateGameObject("Vignette", &GetTransform());
    // Slightly beyond the near plane, so that the ring is not clipped: a near plane of 0.3 puts it
    // at 0.4.
    root->GetTransform().SetLocalPosition({0, 0, nearClip + 0.1f});
    root->AddComponent<platform::MeshFilter>()->SetSharedMesh(BuildFrameMesh());

    material = std::make_shared<platform::Material>(shader);
    material->SetName("Vignette");
    if (m_texture) material->SetMainTexture(m_texture);
    material->SetFloat("_Ratio", aspect);
    // An aspect of exactly 1 counts as vertical, which includes the case without a camera.
    material->SetFloat("_Vertical", aspect <= 1.0f ? 1.0f : 0.0f);
    material->SetColor("_Tint", tint);
    material->SetFloat("_Width", width);
    material->SetInt("_BlendSrc", blendSrc);
    material->SetInt("_BlendDst", blendDst);
    material->SetFloat("_Transparency", transparency);
    material->SetRenderQueue(RenderQueue);
    root->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
    // The same exact test for 0 as in SetTransparency, so a ring that starts hidden appears with
    // the first non-zero value set there.
    root->SetActive(transparency != 0.0f);
}

void VignetteRenderer::SetWidth(float value) {
    width = value;
    if (material) material->SetFloat("_Width", value);
}

void VignetteRenderer::SetTransparency(float value) {
    transparency = value;
    if (material) material->SetFloat("_Transparency", value);
    if (root != nullptr) root->SetActive(value != 0.0f);
}

}  // namespace skrivo

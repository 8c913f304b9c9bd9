#pragma once
// The per-World rendering machinery: the scene-wide look (ambient, fog, sky), the global
// shader values and keywords, the static batches, and the building of each frame's draw
// lists in the draw phase. It hands the frame to a backend when one is attached; without
// one (headless) nothing is built unless asked, so simulations pay nothing for it.
//
// Building a frame: every active camera in ascending depth draws every active, enabled
// renderer whose layer is in its culling mask and whose bounds meet its view. Commands are
// ordered by render queue; opaque ones by shader and material (then near to far),
// transparent ones by sorting order, then far to near. Neighbouring commands that share
// material, property values and state and draw small meshes are merged into one mesh, so
// scenes of many small objects cost few draw calls.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/render_frame.h"
#include "platform/scene/world.h"

namespace platform {

class Renderer;

struct RenderStats {
    int drawCalls = 0;       // as RenderFrame::DrawCallCount
    int renderers = 0;       // visible renderer slots drawn, before merging
    int culled = 0;          // renderers outside every camera's view
    int mergedCommands = 0;  // commands folded into dynamic batches
    int uiQuads = 0;
};

// Renderers merged at build time: one mesh in world space per material and layer, with
// each member's index range so that hidden members can be left out.
struct StaticBatch {
    struct Member {
        Ref<Renderer> renderer;
        uint32_t indexStart = 0;
        uint32_t indexCount = 0;
    };
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> mesh;
    int layer = 0;
    Bounds bounds;
    std::vector<Member> members;
};

class RenderSystem : public IWorldSystem {
public:
    static constexpr int kSystemOrder = 1000;
    // Meshes up to this many vertices may be merged with their neighbours every frame.
    static constexpr size_t kDynamicBatchVertices = 300;

    // The World's render system, added on first use. Installing it before the first frame
    // (from the composition root) is cleaner; asking for it later works too.
    static RenderSystem& Of(World& world);

    EnvironmentSettings& Environment() { return m_environment; }
    ShaderGlobals& Globals() { return m_globals; }

    // Not owned; null detaches.
    void SetBackend(IRenderBackend* backend) { m_backend = backend; }
    IRenderBackend* GetBackend() const { return m_backend; }
    void SetDynamicBatching(bool enabled) { m_dynamicBatching = enabled; }

    // Builds the frame for a target of `targetSize` pixels. The frame is valid until the next
    // build (merged meshes are reused).
    const RenderFrame& BuildFrame(World& world, Vec2 targetSize);
    const RenderFrame& LastFrame() const { return m_frame; }
    const RenderStats& LastStats() const { return m_stats; }

    std::vector<StaticBatch>& StaticBatches() { return m_staticBatches; }

    void OnDraw(World& world) override;

private:
    void CollectCamera(World& world, CameraPass& pass, const std::vector<Renderer*>& renderers);
    void MergeDynamic(std::vector<DrawCommand>& commands);
    static void BuildMerged(const std::vector<DrawCommand>& commands, size_t begin, size_t end, Mesh& mesh);

    EnvironmentSettings m_environment;
    ShaderGlobals m_globals;
    IRenderBackend* m_backend = nullptr;
    bool m_dynamicBatching = true;
    RenderFrame m_frame;
    RenderStats m_stats;
    std::vector<StaticBatch> m_staticBatches;
    // Meshes of merged runs, reused from frame to frame; a run whose geometry did not change
    // keeps its mesh untouched (and the GPU its copy).
    std::vector<std::shared_ptr<Mesh>> m_pool;
    std::vector<bool> m_poolTaken;
    std::unordered_map<uint64_t, size_t> m_poolBySignature;
    std::unordered_map<uint64_t, size_t> m_poolBySignatureNext;
};

}  // namespace platform

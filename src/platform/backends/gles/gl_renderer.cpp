/*
 * Draws a RenderFrame with OpenGL ES 3: the camera passes with their sky and meshes first, then
 * the interface over the whole target. GL copies of meshes, textures and shader programs are made
 * on first use and cached in State; a version number decides when a mesh or texture is uploaded
 * again. State also remembers what is bound to spare repeated calls, so code that changes GL
 * directly must reset those notes. Initialize has to succeed before Render draws anything, and its
 * context must be current for later calls. Sweep frees the copies whose sources are gone.
 */
#include "platform/backends/gles/gl_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <unordered_map>

#include "platform/backends/gles/shader_sources.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/render/matrix_util.h"

namespace platform {

namespace {

// A named object rather than a temporary, so that Render can bind a reference either to a
// material's keywords or to this without a copy.
const ShaderKeywords kNoKeywords;

// These locations are not bound by name when a program is linked, so the GLSL has to declare the
// same numbers. Further UV channels follow kUv0: channel c is at 3 + c.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kColor = 2, kUv0 = 3 };

// The weak pointer keeps the cache from holding a mesh alive and tells Sweep when the buffers can
// go. `version` is that of the last upload.
struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
};

struct GpuTexture {
    std::weak_ptr<const Texture2D> source;
    uint64_t version = 0;
    GLuint id = 0;
};

// A uniform filled from material properties, found by `name`. `size` is the array length, 1 for a
// plain uniform.
struct PropertyUniform {
    std::string name;
    GLint location = -1;
    GLenum type = 0;
    GLint size = 1;
    int unit = -1;  // samplers only
};

// An id of 0 marks a build that failed. A location of -1 means the linked program does not use
// that uniform, and OpenGL ignores values sent to -1. `info` is not owned and must outlive the
// program.
struct Program {
    GLuint id = 0;
    const ShaderInfo* info = nullptr;
    std::vector<PropertyUniform> properties;
    GLint model = -1, viewProj = -1, normalMatrix = -1, cameraPos = -1, lightDir = -1, lightColor = -1,
          ambient = -1, fogMode = -1, fogColor = -1, fogParams = -1, time = -1, screenSize = -1;
};

GLenum ToGl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::DstColor:
            return GL_DST_COLOR;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcAlphaSaturate:
            return GL_SRC_ALPHA_SATURATE;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
    }
    // A value without a case above blends as One.
    return GL_ONE;
}

std::string ShaderLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero and is 0 when there is no log; at least one
    // byte keeps the buffer usable. The loop below then strips the zero and trailing newlines from
    // the message.
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it is read before the delete.
        error = ShaderLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The model's upper 3x3, inverted and transposed, column-major.
void NormalMatrix(const Mat4& model, float out[9]) {
    // Keeps normals perpendicular under uneven scaling: a model scaled by (2, 1, 1) scales a
    // normal's x by 1/2. Transposing moves the translation part into the bottom row, which the 3x3
    // copy leaves out.
    Mat4 n = model.Inverse().Transposed();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n.m[c][r];
}

}  // namespace

// Holds what belongs to one GL context, so that ForgetLostContext can drop it as a whole.
struct GlRenderer::State {
    bool ready = false;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    std::unordered_map<std::string, std::unique_ptr<Program>> programs;
    std::set<std::string> reported;
    GLuint white = 0;
    GLuint emptyVao = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    size_t uiVboSize = 0, uiIboSize = 0;
    int frameCounter = 0;

    // What the last draw left bound, so that repeated values are not sent again.
    const Program* boundProgram = nullptr;
    // Compared by address only. Render clears both at its start, because a material may hold other
    // values in the next frame at the same address.
    const void* boundMaterial = nullptr;
    const void* boundOverrides = nullptr;
    RenderState boundState;
    bool stateKnown = false;
    bool frontKnown = false;
    bool frontCw = true;

    // Points at the renderer's counters while Render runs and is null otherwise, hence the checks
    // before counting.
    GlFrameStats* stats = nullptr;

    // The whole text is the key: a repeated message is logged once, while the same problem with
    // other details is logged again.
    void ReportOnce(const std::string& message) {
        if (reported.insert(message).second) Log::Error("{0}", message);
    }

    Program* GetProgram(const ShaderInfo& info, const ShaderKeywords& material, const ShaderKeywords& global);
    std::unique_ptr<Program> Build(const ShaderInfo& info, const std::vector<std::string>& keywords);
    GLuint Texture(const std::shared_ptr<Texture2D>& texture);
    const GpuMesh* Mesh(const std::shared_ptr<const platform::Mesh>& mesh);
    void ApplyState(const RenderState& state);
    void SetFrontFace(bool clockwise);
    void ApplyProperties(const Program& program, const ShaderProperties* layers[], int layerCount);
    void SetEngineUniforms(const Program& program, const RenderFrame& frame, const CameraView* view,
                           Vec2 screen);
    void Sweep();
};

Program* GlRenderer::State::GetProgram(const ShaderInfo& info, const ShaderKeywords& material,
                                       const ShaderKeywords& global) {
    std::vector<std::string> keywords;
    // Keywords the shader does not list are ignored, so they cause no extra builds. The shader's
    // own order is kept: a shader S listing A and B gets the key "S|A|B" whichever of the two was
    // enabled by the material and whichever globally.
    for (const std::string& k : info.keywords)
        if (material.IsEnabled(k) || global.IsEnabled(k)) keywords.push_back(k);
    std::string key = info.name;
    for (const std::string& k : keywords) key += "|" + k;
    auto it = programs.find(key);
    // A failed build stays in the cache and gives null again, so a broken shader is not compiled
    // anew for each draw.
    if (it != programs.end()) return it->second->id ? it->second.get() : nullptr;
    auto program = Build(info, keywords);
    Program* raw = program.get();
    // Moving the unique_ptr does not move the Program, so `raw` stays valid.
    programs.emplace(key, std::move(program));
    if (stats) ++stats->programsBuilt;
    return raw->id ? raw : nullptr;
}

// The result is not null even on failure; it then has id 0, and the reason has been logged through
// ReportOnce.
std::unique_ptr<Program> GlRenderer::State::Build(const ShaderInfo& info,
                                                  const std::vector<std::string>& keywords) {
    auto program = std::make_unique<Program>();
    program->info = &info;
    std::string_view common = FindShaderSource("common.glsl");
    std::string_view vert = FindShaderSource(info.name + ".vert");
    // A shader may bring just its fragment stage and share the world vertex stage.
    if (vert.empty()) vert = FindShaderSource("world.vert");
    std::string_view frag = FindShaderSource(info.name + ".frag");
    if (frag.empty() || vert.empty() || common.empty()) {
        ReportOnce(Format("Shader '{0}' has no GLSL source.", info.name));
        return program;
    }
    std::string defines;
    for (const std::string& k : keywords) defines += "#define " + k + " 1\n";
    std::string head = "#version 300 es\n";
    std::string vs = head + "#define SKRIVO_VERTEX 1\n" + defines + std::string(common) + "\n#line 1\n" +
                     std::string(vert);
    std::string fs = head + "#define SKRIVO_FRAGMENT 1\n" + defines + std::string(common) + "\n#line 1\n" +
                     std::string(frag);
    std::string error;
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) {
        ReportOnce(Format("Shader '{0}': the vertex stage does not compile: {1}", info.name, error));
        return program;
    }
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        // The vertex shader has no program to belong to yet, so it must be deleted by hand on this
        // path.
        glDeleteShader(v);
        ReportOnce(Format("Shader '{0}': the fragment stage does not compile: {1}", info.name, error));
        return program;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, v);
    glAttachShader(id, f);
    glLinkProgram(id);
    // An attached shader is only marked for deletion and lives until its program goes, so this is
    // right whether or not the link succeeded.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        ReportOnce(Format("Shader '{0}' does not link: {1}", info.name, ShaderLog(id, true)));
        glDeleteProgram(id);
        return program;
    }
    program->id = id;
    // glUniform1i writes to the program in use, and the sampler units below are set through it.
    glUseProgram(id);
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    int unit = 1;  // unit 0 is left for uploads
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
        std::string n = name;
        // The "u_" names are the engine's; they are looked up below and filled by
        // SetEngineUniforms and the per-draw matrices, not from properties.
        if (n.rfind("u_", 0) == 0) continue;
        // OpenGL lists an array as "name[0]", while properties are looked up by the bare name. The
        // location is still queried with the full one.
        if (n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0) n.resize(n.size() - 3);
        PropertyUniform u{n, glGetUniformLocation(id, name), type, size, -1};
        if (type == GL_SAMPLER_2D) {
            // Units are given out in the order the samplers are listed: three samplers get 1, 2
            // and 3. They are set once here, so ApplyProperties has only to bind textures to them.
            u.unit = unit++;
            glUniform1i(u.location, u.unit);
        }
        program->properties.push_back(std::move(u));
    }
    auto loc = [&](const char* n) { return glGetUniformLocation(id, n); };
    program->model = loc("u_Model");
    program->viewProj = loc("u_ViewProj");
    program->normalMatrix = loc("u_NormalMatrix");
    program->cameraPos = loc("u_CameraPos");
    program->lightDir = loc("u_LightDir");
    program->lightColor = loc("u_LightColor");
    program->ambient = loc("u_Ambient");
    program->fogMode = loc("u_FogMode");
    program->fogColor = loc("u_FogColor");
    program->fogParams = loc("u_FogParams");
    program->time = loc("u_Time");
    program->screenSize = loc("u_ScreenSize");
    // The glUseProgram above went past the binding notes; clearing them makes the caller select
    // its program again.
    boundProgram = nullptr;
    return program;
}

GLuint GlRenderer::State::Texture(const std::shared_ptr<Texture2D>& texture) {
    // A sampler without a texture reads the 1x1 white one.
    if (!texture) return white;
    GpuTexture& gpu = textures[texture->Id()];
    // Filter and wrap modes are set together with the pixels, so a change to them takes effect
    // only when Version() differs too.
    if (gpu.id && gpu.version == texture->Version()) return gpu.id;
    if (!gpu.id) glGenTextures(1, &gpu.id);
    gpu.source = texture;
    gpu.version = texture->Version();
    // Uploads bind on unit 0, which no sampler uses, so they cannot replace a texture already
    // bound for the current draw.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->Data());
    GLint filter = texture->GetFilterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = texture->GetWrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Only level 0 is uploaded. OpenGL's default minifying filter expects mipmaps and would leave
    // the texture incomplete, so a filter without them must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (stats) ++stats->uploads;
    return gpu.id;
}

const GpuMesh* GlRenderer::State::Mesh(const std::shared_ptr<const platform::Mesh>& mesh) {
    // The entry is created on first use with vao 0. Its address survives later insertions into the
    // map, so the returned pointer holds until Sweep erases the entry.
    GpuMesh& gpu = meshes[mesh->Id()];
    if (gpu.vao && gpu.version == mesh->Version()) return &gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    gpu.source = mesh;
    gpu.version = mesh->Version();

    const size_t n = mesh->VertexCount();
    // A stream counts only with exactly one entry per vertex; one of another length is treated as
    // absent, so the loop below cannot read past its end.
    const bool normals = mesh->Normals().size() == n && n > 0;
    const bool colors = mesh->Colors().size() == n && n > 0;
    bool uv[Mesh::kUvChannels];
    // Floats per vertex, four for each UV channel present. With normals, one UV channel and no
    // colours that is 3 + 3 + 4 = 10, a stride of 40 bytes with the UVs at byte 24.
    size_t floats = 3 + (normals ? 3 : 0) + (colors ? 4 : 0);
    for (int c = 0; c < Mesh::kUvChannels; ++c) {
        uv[c] = mesh->Uv(c).size() == n && n > 0;
        floats += uv[c] ? 4 : 0;
    }
    std::vector<float> data(n * floats);
    for (size_t v = 0; v < n; ++v) {
        float* out = &data[v * floats];
        const Vec3& p = mesh->Positions()[v];
        *out++ = p.x, *out++ = p.y, *out++ = p.z;
        if (normals) {
            const Vec3& q = mesh->Normals()[v];
            *out++ = q.x, *out++ = q.y, *out++ = q.z;
        }
        if (colors) {
            const Color& c = mesh->Colors()[v];
            *out++ = c.r, *out++ = c.g, *out++ = c.b, *out++ = c.a;
        }
        for (int c = 0; c < Mesh::kUvChannels; ++c)
            if (uv[c]) {
                const Vec4& t = mesh->Uv(c)[v];
                *out++ = t.x, *out++ = t.y, *out++ = t.z, *out++ = t.w;
            }
    }
    // The vertex array records the index buffer and the attribute pointers set below, so it has to
    // be bound before them.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Indices().size() * sizeof(uint32_t)),
                 mesh->Indices().data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(floats * sizeof(float));
    size_t offset = 0;
    // `offset` grows with each stream present, so the calls below must keep the order in which the
    // loop above wrote the floats.
    auto attribute = [&](GLuint index, bool present, int size) {
        if (!present) {
            // Switched off explicitly, since an earlier version of the mesh may have had the
            // stream. The shader then reads the constant value set in Initialize.
            glDisableVertexAttribArray(index);
            return;
        }
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(size);
    };
    attribute(kPosition, true, 3);
    attribute(kNormal, normals, 3);
    attribute(kColor, colors, 4);
    for (int c = 0; c < Mesh::kUvChannels; ++c) attribute(kUv0 + static_cast<GLuint>(c), uv[c], 4);
    // Keeps a later index buffer binding from being recorded in this mesh's vertex array.
    glBindVertexArray(0);
    if (stats) ++stats->uploads;
    return &gpu;
}

void GlRenderer::State::SetFrontFace(bool clockwise) {
    if (frontKnown && frontCw == clockwise) return;
    glFrontFace(clockwise ? GL_CW : GL_CCW);
    frontCw = clockwise;
    frontKnown = true;
}

void GlRenderer::State::ApplyState(const RenderState& s) {
    // The state is compared as a whole: one differing field sends all of it again.
    if (stateKnown && s == boundState) return;
    if (s.blend) {
        glEnable(GL_BLEND);
        glBlendFunc(ToGl(s.blendSrc), ToGl(s.blendDst));
    } else {
        glDisable(GL_BLEND);
    }
    s.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    boundState = s;
    stateKnown = true;
}

// Fills the program's property uniforms, taking each value from the first layer that has the name;
// null layers are skipped. A value of an unsuitable type still hides the layers after it and is
// sent as zero, or as the white texture for a sampler.
void GlRenderer::State::ApplyProperties(const Program& program, const ShaderProperties* layers[],
                                        int layerCount) {
    float scratch[64];
    for (const PropertyUniform& u : program.properties) {
        const ShaderProperties::Value* value = nullptr;
        for (int i = 0; i < layerCount && !value; ++i)
            if (layers[i]) value = layers[i]->Find(u.name);
        switch (u.type) {
            case GL_SAMPLER_2D: {
                std::shared_ptr<Texture2D> t;
                if (value)
                    if (auto p = std::get_if<std::shared_ptr<Texture2D>>(value)) t = *p;
                // Fetched before the unit is chosen, because an upload inside Texture makes unit 0
                // the active one.
                GLuint id = Texture(t);
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
                glBindTexture(GL_TEXTURE_2D, id);
                break;
            }
            case GL_FLOAT: {
                if (u.size > 1) {
                    // Limited by the scratch buffer: of an array of 80 floats the first 64 are
                    // sent.
                    int n = std::min<int>(u.size, 64);
                    // Filled in three steps: zeros, then the shader's defaults, then the value.
                    // For four entries with defaults 1, 1, 1, 1 and a value of 5, 6 the result is
                    // 5, 6, 1, 1.
                    std::fill(scratch, scratch + n, 0.0f);
                    // Entries the value leaves out keep the shader's default array.
                    const ShaderProperties::Value* fallback = program.info->defaults.Find(u.name);
                    if (fallback)
                        if (auto d = std::get_if<std::vector<float>>(fallback))
                            std::copy_n(d->begin(), std::min<size_t>(d->size(), static_cast<size_t>(n)),
                                        scratch);
                    if (value)
                        if (auto a = std::get_if<std::vector<float>>(value)) {
                            if (a->size() > static_cast<size_t>(n))
                                ReportOnce(Format(
                                    "Shader '{0}': '{1}' holds {2} values, only the first {3} are used.",
                                    program.info->name, u.name, a->size(), n));
                            std::copy_n(a->begin(), std::min<size_t>(a->size(), static_cast<size_t>(n)),
                                        scratch);
                        }
                    glUniform1fv(u.location, n, scratch);
                } else {
                    float f = 0;
                    if (value) {
                        // Numbers convert both ways between int and float properties; here an int
                        // 3 is sent as 3.0.
                        if (auto p = std::get_if<float>(value))
                            f = *p;
                        else if (auto i = std::get_if<int>(value))
                            f = static_cast<float>(*i);
                    }
                    glUniform1f(u.location, f);
                }
                break;
            }
            case GL_INT: {
                int i = 0;
                if (value) {
                    if (auto p = std::get_if<int>(value))
                        i = *p;
                    else if (auto f = std::get_if<float>(value))
                        i = static_cast<int>(*f);
                }
                glUniform1i(u.location, i);
                break;
            }
            case GL_FLOAT_VEC2:
            case GL_FLOAT_VEC3:
            case GL_FLOAT_VEC4: {
                Vec4 v;
                if (value)
                    if (auto p = std::get_if<Vec4>(value)) v = *p;
                if (u.type == GL_FLOAT_VEC4)
                    glUniform4f(u.location, v.x, v.y, v.z, v.w);
                else if (u.type == GL_FLOAT_VEC3)
                    glUniform3f(u.location, v.x, v.y, v.z);
                else
                    glUniform2f(u.location, v.x, v.y);
                break;
            }
            // Other uniform types, matrices among them, are not filled from properties.
            default:
                break;
        }
    }
}

void GlRenderer::State::SetEngineUniforms(const Program& p, const RenderFrame& frame, const CameraView* view,
                                          Vec2 screen) {
    // The interface passes no view, which leaves the camera matrix and position of the program as
    // they are.
    if (view) {
        Mat4 vp = view->ViewProjection();
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, vp.Data());
        glUniform3f(p.cameraPos, view->position.x, view->position.y, view->position.z);
    }
    // The light's direction is the way it shines, so it is negated to point towards the light. A
    // light that is off sends black and the plain up vector, which keeps the direction at length
    // 1.
    Vec3 toLight = frame.light.enabled ? (-frame.light.direction).Normalized() : Vec3{0, 1, 0};
    Color light = frame.light.enabled ? frame.light.color * frame.light.intensity : Color(0, 0, 0, 0);
    glUniform3f(p.lightDir, toLight.x, toLight.y, toLight.z);
    glUniform3f(p.lightColor, light.r, light.g, light.b);
    const EnvironmentSettings& env = frame.environment;
    glUniform3f(p.ambient, env.ambient.r, env.ambient.g, env.ambient.b);
    // The enum's number goes to the shader as it is, so FogMode's values and the GLSL that tests
    // them must change together.
    glUniform1i(p.fogMode, static_cast<int>(env.fog.mode));
    glUniform3f(p.fogColor, env.fog.color.r, env.fog.color.g, env.fog.color.b);
    glUniform3f(p.fogParams, env.fog.start, env.fog.end, env.fog.density);
    glUniform1f(p.time, frame.time);
    glUniform2f(p.screenSize, screen.x, screen.y);
}

// Meshes and textures die elsewhere without telling the renderer; an expired weak pointer is the
// sign that their GL objects can go. Programs are not swept. It deletes GL objects, so it needs
// the current context.
void GlRenderer::State::Sweep() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

GlRenderer::GlRenderer() : m_state(std::make_unique<State>()) {}

GlRenderer::~GlRenderer() {
    // Before Initialize, or after ForgetLostContext, there is nothing to delete and perhaps no
    // context, so no GL call is made. Otherwise the context must still be current here.
    if (!m_state->ready) return;
    for (auto& [id, m] : m_state->meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : m_state->textures) glDeleteTextures(1, &t.id);
    for (auto& [key, p] : m_state->programs)
        if (p->id) glDeleteProgram(p->id);
    glDeleteTextures(1, &m_state->white);
    glDeleteVertexArrays(1, &m_state->emptyVao);
    glDeleteVertexArrays(1, &m_state->uiVao);
    glDeleteBuffers(1, &m_state->uiVbo);
    glDeleteBuffers(1, &m_state->uiIbo);
}

// Nothing is deleted through OpenGL, because the names belonged to a context that no longer
// exists. The new State is not ready, so Initialize must run again before Render draws.
void GlRenderer::ForgetLostContext() {
    m_state = std::make_unique<State>();
}

std::string GlRenderer::RendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

bool GlRenderer::Initialize(std::string* error) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString gives null without a current context, so that case fails here as well, and
    // Render goes on returning early.
    if (!version || std::strstr(version, "OpenGL ES 3") == nullptr) {
        if (error)
            *error = Format("an OpenGL ES 3 context is needed, the current one is '{0}'",
                            version ? version : "none");
        return false;
    }
    State& s = *m_state;
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &s.white);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // For the sky, which is drawn as three vertices without buffers.
    glGenVertexArrays(1, &s.emptyVao);

    glGenVertexArrays(1, &s.uiVao);
    glGenBuffers(1, &s.uiVbo);
    glGenBuffers(1, &s.uiIbo);
    // The interface's vertex layout is recorded once here; Render then only refills the two
    // buffers.
    glBindVertexArray(s.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.uiIbo);
    // Two floats of position, two of UV and four of colour. Padding or a new field would stop the
    // build here.
    static_assert(sizeof(UiVertex) == 8 * sizeof(float));
    auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(kUv0);
    glVertexAttribPointer(kUv0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    // What a mesh without a stream reads: no normal to speak of, white, zero coordinates.
    glVertexAttrib4f(kNormal, 0, 0, -1, 0);
    // These constants belong to the context and not to a vertex array, so setting them once serves
    // the meshes that lack a stream.
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
    for (GLuint c = 0; c < Mesh::kUvChannels; ++c) glVertexAttrib4f(kUv0 + c, 0, 0, 0, 0);
    s.ready = true;
    return true;
}

void GlRenderer::Render(const RenderFrame& frame) {
    Render(frame, static_cast<int>(frame.targetSize.x), static_cast<int>(frame.targetSize.y));
}

void GlRenderer::Render(const RenderFrame& frame, int fbWidth, int fbHeight) {
    // Cleared before the ready check, so a frame that draws nothing also reports zero counts.
    m_stats = {};
    State& s = *m_state;
    if (!s.ready) return;
    s.stats = &m_stats;
    // Other code may have used the context since the last frame, so nothing is assumed about what
    // is bound.
    s.stateKnown = false;
    s.frontKnown = false;
    s.boundProgram = nullptr;
    s.boundMaterial = s.boundOverrides = nullptr;
    // Converts the frame's target units to framebuffer pixels: a target 540 wide in a framebuffer
    // of 1080 gives 2. An empty target gives 1, which avoids a division by zero.
    const float sx = frame.targetSize.x > 0 ? static_cast<float>(fbWidth) / frame.targetSize.x : 1.0f;
    const float sy = frame.targetSize.y > 0 ? static_cast<float>(fbHeight) / frame.targetSize.y : 1.0f;
    const Vec2 fbSize{static_cast<float>(fbWidth), static_cast<float>(fbHeight)};

    glDisable(GL_DITHER);
    glViewport(0, 0, fbWidth, fbHeight);
    // glClear obeys both the scissor and the depth mask, so both are reset first; a mask left off
    // by the last frame would keep the old depth values.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const ShaderProperties* globals = &frame.globals.Properties();
    for (const CameraPass& pass : frame.passes) {
        Rect r = pass.view.PixelRect();
        auto x = static_cast<GLint>(std::lround(r.x * sx)), y = static_cast<GLint>(std::lround(r.y * sy));
        auto w = static_cast<GLsizei>(std::lround(r.width * sx)),
             h = static_cast<GLsizei>(std::lround(r.height * sy));
        if (w <= 0 || h <= 0) continue;
        glViewport(x, y, w, h);
        // A viewport does not limit glClear, but a scissor does. It keeps one camera's clear out
        // of the others' rectangles.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glDepthMask(GL_TRUE);
        // The depth mask was just set behind ApplyState's back, so its remembered state no longer
        // counts.
        s.stateKnown = false;
        const SkySettings& sky = frame.environment.sky;
        bool gradient = pass.clear == CameraClear::Sky && sky.mode == SkyMode::Gradient;
        // A gradient sky is cleared as well, which resets the depth, and is then painted over the
        // colour. A clear mode not named here keeps what earlier cameras drew.
        if (pass.clear == CameraClear::SolidColor || pass.clear == CameraClear::Sky) {
            Color c = pass.clear == CameraClear::Sky ? sky.color : pass.clearColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (pass.clear == CameraClear::DepthOnly) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        if (gradient) {
            const ShaderInfo& info = ShaderLibrary::Resolve("Sky");
            if (Program* p = s.GetProgram(info, kNoKeywords, kNoKeywords)) {
                glUseProgram(p->id);
                s.boundProgram = p;
                s.boundMaterial = nullptr;
                s.ApplyState(info.state);
                ShaderProperties colours;
                colours.SetColor("_SkyTopColor", sky.top);
                colours.SetColor("_SkyBottomColor", sky.bottom);
                const ShaderProperties* layers[] = {&colours};
                s.ApplyProperties(*p, layers, 1);
                glBindVertexArray(s.emptyVao);
                glDrawArrays(GL_TRIANGLES, 0, 3);
                ++m_stats.drawCalls;
                ++m_stats.triangles;
            }
        }
        for (const DrawCommand& cmd : pass.commands) {
            if (!cmd.mesh || !cmd.shader || cmd.indexCount == 0) continue;
            const ShaderKeywords& keywords = cmd.material ? cmd.material->Keywords() : kNoKeywords;
            Program* p = s.GetProgram(*cmd.shader, keywords, frame.globals.Keywords());
            // A shader that failed to build is replaced by the "Error" one, so the mesh is not
            // silently dropped; the command is skipped only if that fails too.
            if (!p) p = s.GetProgram(ShaderLibrary::Resolve("Error"), kNoKeywords, kNoKeywords);
            if (!p) continue;
            if (p != s.boundProgram) {
                glUseProgram(p->id);
                s.boundProgram = p;
                s.boundMaterial = s.boundOverrides = nullptr;
                // Uniform values are kept by each program, so the camera, light and fog values are
                // sent after a switch, not once per frame.
                s.SetEngineUniforms(*p, frame, &pass.view, fbSize);
            }
            if (s.boundMaterial != cmd.material.get() || s.boundOverrides != cmd.overrides.get()) {
                // Order of precedence: this draw's overrides, the material, the frame's globals,
                // the shader's defaults.
                const ShaderProperties* layers[] = {cmd.overrides.get(),
                                                    cmd.material ? &cmd.material->Properties() : nullptr,
                                                    globals, &p->info->defaults};
                s.ApplyProperties(*p, layers, 4);
                s.boundMaterial = cmd.material.get();
                s.boundOverrides = cmd.overrides.get();
            }
            s.ApplyState(cmd.state);
            // A mirrored model reverses the winding of its triangles: a scale of (-1, 1, 1) has
            // determinant -1, so the front face becomes counter-clockwise and culling keeps
            // removing the right side.
            s.SetFrontFace(LinearDeterminant(cmd.model) >= 0);
            glUniformMatrix4fv(p->model, 1, GL_FALSE, cmd.model.Data());
            // Skips inverting the matrix for shaders that do not use normals.
            if (p->normalMatrix >= 0) {
                float nm[9];
                NormalMatrix(cmd.model, nm);
                glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, nm);
            }
            // Must come before the bind below: an upload inside Mesh ends with no vertex array
            // bound.
            const GpuMesh* gpu = s.Mesh(cmd.mesh);
            glBindVertexArray(gpu->vao);
            // The start is counted in indices but OpenGL wants bytes: index 300 is byte 1200.
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(static_cast<uintptr_t>(cmd.indexStart) * sizeof(uint32_t)));
            ++m_stats.drawCalls;
            m_stats.triangles += static_cast<int>(cmd.indexCount / 3);
        }
        s.boundProgram = nullptr;  // the next camera has other matrices
    }

    // The interface, over the whole target.
    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_SCISSOR_TEST);
    const UiGeometry& ui = frame.ui;
    if (!ui.batches.empty()) {
        // Bound first, because the index buffer uploads below go to the buffer this vertex array
        // recorded in Initialize.
        glBindVertexArray(s.uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
        size_t vbytes = ui.vertices.size() * sizeof(UiVertex), ibytes = ui.indices.size() * sizeof(uint32_t);
        // The buffers only grow, at least doubling: with room for 1000 bytes, a need of 1100
        // allocates 2000 and a need of 5000 allocates 5000. Smaller frames reuse the space.
        if (vbytes > s.uiVboSize) {
            s.uiVboSize = std::max(vbytes, s.uiVboSize * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.uiVboSize), nullptr, GL_STREAM_DRAW);
        }
        if (ibytes > s.uiIboSize) {
            s.uiIboSize = std::max(ibytes, s.uiIboSize * 2);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.uiIboSize), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), ui.vertices.data());
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), ui.indices.data());
        // The interface has no model matrix that could mirror it, so one winding serves all its
        // batches.
        s.SetFrontFace(true);
        const ShaderInfo& uiShader = ShaderLibrary::Resolve("UI");
        for (const UiBatch& b : ui.batches) {
            const ShaderInfo& info = b.material ? b.material->GetShader() : uiShader;
            // Unlike the meshes, batches ignore the frame's global keywords, and the globals are
            // not among their layers below.
            Program* p = s.GetProgram(info, b.material ? b.material->Keywords() : kNoKeywords, kNoKeywords);
            if (!p) continue;
            if (p != s.boundProgram) {
                glUseProgram(p->id);
                s.boundProgram = p;
                // The screen size here is in target units, whereas the camera passes send
                // framebuffer pixels.
                s.SetEngineUniforms(*p, frame, nullptr, frame.targetSize);
            }
            // As the first layer, the batch's texture wins over a _MainTex set in its material.
            ShaderProperties texture;
            texture.SetTexture("_MainTex", b.texture);
            const ShaderProperties* layers[] = {&texture, b.material ? &b.material->Properties() : nullptr,
                                                &p->info->defaults};
            s.ApplyProperties(*p, layers, 3);
            s.ApplyState(b.material ? ShaderLibrary::StateFor(info, b.material->Properties())
                                    : uiShader.state);
            if (b.clip) {
                glEnable(GL_SCISSOR_TEST);
                // The clip is scaled to framebuffer pixels, the start rounded down and the size
                // up: at scale 2 an x of 10.25 gives 20 and a width of 5.25 gives 11.
                glScissor(static_cast<GLint>(std::floor(b.clip->x * sx)),
                          static_cast<GLint>(std::floor(b.clip->y * sy)),
                          static_cast<GLsizei>(std::ceil(b.clip->width * sx)),
                          static_cast<GLsizei>(std::ceil(b.clip->height * sy)));
            } else {
                // Needed because the batch before may have had a clip.
                glDisable(GL_SCISSOR_TEST);
            }
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(static_cast<uintptr_t>(b.indexStart) * sizeof(uint32_t)));
            ++m_stats.drawCalls;
            m_stats.triangles += static_cast<int>(b.indexCount / 3);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
    // Runs on each 30th frame, after the drawing, when no pointer returned by Mesh is still in
    // use.
    if (++s.frameCounter % 30 == 0) s.Sweep();
    // The error may come from any GL call since the last check, also one outside Render. The
    // message holds nothing but the code, so each code is logged once.
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        char code[16];
        std::snprintf(code, sizeof(code), "0x%04X", static_cast<unsigned>(err));
        s.ReportOnce(Format("OpenGL reported error {0} while drawing a frame.", code));
    }
    s.stats = nullptr;
}

}  // namespace platform

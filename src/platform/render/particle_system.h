#pragma once
// Particle effects: bursts and continuous emission from a point, sphere, cone or box, with
// start colour, lifetime, speed and size (each a constant or a random range), gravity and
// a colour and size change over each particle's life. Deterministic: the same seed and the
// same frame times give the same particles. Drawn as camera-facing quads with the
// "Particle" shader unless given a material.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/renderer.h"

namespace platform {

template <typename T>
class FieldList;

// A value drawn uniformly between min and max (equal for a constant).
struct ParticleRange {
    float min = 0, max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads naturally
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    static void Describe(FieldList<ParticleRange>& fields);
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
    static void Describe(FieldList<ParticleBurst>& fields);
};

enum class ParticleShape {
    Point,   // from the centre, in every direction
    Sphere,  // from inside a sphere of `radius`, outwards
    Cone,    // from a disc of `radius`, within `angle` degrees of the local up axis
    Box,     // from inside a box of `boxSize`, along the local up axis
};
std::span<const std::pair<std::string_view, ParticleShape>> EnumEntries(ParticleShape);

enum class ParticleSpace { Local, World };
std::span<const std::pair<std::string_view, ParticleSpace>> EnumEntries(ParticleSpace);

struct ParticleSettings {
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    Color startColor = Color::White();
    Color startColorMax = Color::White();  // colours are drawn between the two
    bool randomStartColor = false;
    float gravityModifier = 0.0f;  // times 9.81 m/s^2 downwards
    int maxParticles = 1000;
    ParticleSpace space = ParticleSpace::Local;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
    Vec3 boxSize = Vec3::One();
    Color endColorMultiplier = Color::White();  // colour at the end of life, times the start colour
    float endSizeMultiplier = 1.0f;
    static void Describe(FieldList<ParticleSettings>& fields);
};

struct Particle {
    Vec3 position;  // in the system's space
    Vec3 velocity;
    Color color;
    float size = 1;
    float lifetime = 1;
    float age = 0;
};

// Templates describe "m_settings" (the record above, its members by name) and "m_randomSeed".
class ParticleSystem : public Renderer {
public:
    static void Describe(FieldList<ParticleSystem>& fields);
    ParticleSettings& Settings() { return m_settings; }
    const ParticleSettings& Settings() const { return m_settings; }
    void SetStartColor(Color color) { m_settings.startColor = color, m_settings.randomStartColor = false; }
    Color GetStartColor() const { return m_settings.startColor; }

    uint32_t GetRandomSeed() const { return m_seed; }
    // Also restarts the random sequence.
    void SetRandomSeed(uint32_t seed);

    void Play();
    // Stops emitting; with clear the living particles go too.
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return m_playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    float Time() const { return m_time; }

    // Advances the effect by `seconds`; the frame loop calls it with each frame's time.
    void Simulate(float seconds);

    bool GetRenderMesh(const CameraView& view, RenderMesh& out) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float Random01();
    float Draw(ParticleRange range);
    void SpawnOne();
    Mat4 SpaceToWorld() const;

    ParticleSettings m_settings;
    std::vector<Particle> m_particles;
    uint32_t m_seed = 0x5EED;
    uint64_t m_state = 0;
    bool m_playing = false;
    bool m_everPlayed = false;
    float m_time = 0;
    float m_emitDebt = 0;
    std::shared_ptr<Mesh> m_mesh;
};

}  // namespace platform

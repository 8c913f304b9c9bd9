/*
 * Simulates particles on the CPU and turns the living ones into one mesh of camera-facing quads.
 * Awake seeds the random sequence and may start playback; Update then hands the frame time to
 * Simulate, which moves and removes particles before it emits new ones through Emit and SpawnOne.
 * GetRenderMesh reads the resulting list without advancing it. Random choices all draw from the
 * single state in m_state, so the order and number of draws are part of what makes a seed
 * repeatable.
 */
#include "platform/render/particle_system.h"

#include <array>
#include <cmath>

#include "platform/scene/world.h"
#include "platform/templates/fields.h"

namespace platform {

namespace {
constexpr float kGravity = 9.81f;

// Built on the first call and then shared by the systems that have no material of their own, so a
// change to it shows in all of them.
std::shared_ptr<Material> DefaultParticleMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Particle");
        m->SetName("Default-Particle");
        return m;
    }();
    return material;
}
}  // namespace

void ParticleRange::Describe(FieldList<ParticleRange>& fields) {
    fields.Add("min", &ParticleRange::min);
    fields.Add("max", &ParticleRange::max);
}

void ParticleBurst::Describe(FieldList<ParticleBurst>& fields) {
    fields.Add("time", &ParticleBurst::time);
    fields.Add("count", &ParticleBurst::count);
}

std::span<const std::pair<std::string_view, ParticleShape>> EnumEntries(ParticleShape) {
    static constexpr std::array<std::pair<std::string_view, ParticleShape>, 4> entries{{
        {"Point", ParticleShape::Point},
        {"Sphere", ParticleShape::Sphere},
        {"Cone", ParticleShape::Cone},
        {"Box", ParticleShape::Box},
    }};
    return entries;
}

std::span<const std::pair<std::string_view, ParticleSpace>> EnumEntries(ParticleSpace) {
    static constexpr std::array<std::pair<std::string_view, ParticleSpace>, 2> entries{{
        {"Local", ParticleSpace::Local},
        {"World", ParticleSpace::World},
    }};
    return entries;
}

void ParticleSettings::Describe(FieldList<ParticleSettings>& fields) {
    fields.Add("duration", &ParticleSettings::duration);
    fields.Add("looping", &ParticleSettings::looping);
    fields.Add("playOnAwake", &ParticleSettings::playOnAwake);
    fields.Add("startLifetime", &ParticleSettings::startLifetime);
    fields.Add("startSpeed", &ParticleSettings::startSpeed);
    fields.Add("startSize", &ParticleSettings::startSize);
    fields.Add("startColor", &ParticleSettings::startColor);
    fields.Add("startColorMax", &ParticleSettings::startColorMax);
    fields.Add("randomStartColor", &ParticleSettings::randomStartColor);
    fields.Add("gravityModifier", &ParticleSettings::gravityModifier);
    fields.Add("maxParticles", &ParticleSettings::maxParticles);
    fields.Add("space", &ParticleSettings::space);
    fields.Add("rateOverTime", &ParticleSettings::rateOverTime);
    fields.Add("bursts", &ParticleSettings::bursts);
    fields.Add("shape", &ParticleSettings::shape);
    fields.Add("radius", &ParticleSettings::radius);
    fields.Add("angle", &ParticleSettings::angle);
    fields.Add("boxSize", &ParticleSettings::boxSize);
    fields.Add("endColorMultiplier", &ParticleSettings::endColorMultiplier);
    fields.Add("endSizeMultiplier", &ParticleSettings::endSizeMultiplier);
}

void ParticleSystem::Describe(FieldList<ParticleSystem>& fields) {
    fields.Inherit<Renderer>();
    fields.Add("m_settings", &ParticleSystem::m_settings);
    // Only the seed is described; the running state in m_state is derived from it in Awake.
    fields.Add("m_randomSeed", &ParticleSystem::m_seed);
}

void ParticleSystem::Awake() {
    if (GetSharedMaterials().empty()) SetSharedMaterial(DefaultParticleMaterial());
    // Seeding has to come before Play, because the first Play doesn't seed: it carries on from the
    // current state.
    SetRandomSeed(m_seed);
    if (m_settings.playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(GetWorld().GetTime().DeltaTime());
}

void ParticleSystem::SetRandomSeed(uint32_t seed) {
    m_seed = seed;
    // The shift keeps all 32 seed bits and the set low bit makes the state odd, so different seeds
    // give different states: 0x5EED becomes 0xBDDB. One number is then thrown away, because a
    // state this small has no high bits yet and the first result would be 0 for every seed.
    m_state = (static_cast<uint64_t>(seed) << 1u) | 1u;
    Random01();
}

float ParticleSystem::Random01() {
    // PCG32: small, fast and the same everywhere.
    uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by rot. The mask turns a left shift of 32, undefined for a 32-bit value, into
    // 0 when rot is 0; both halves are then equal and the value passes unchanged.
    uint32_t value = (shifted >> rot) | (shifted << ((32u - rot) & 31u));
    // A float holds 24 bits exactly, so the result can be 0 but stays below 1; the largest is
    // 16777215 / 16777216.
    return static_cast<float>(value >> 8) / static_cast<float>(1u << 24);
}

float ParticleSystem::Draw(ParticleRange range) {
    // A constant range uses up no random number, so making one variable shifts all later draws of
    // the same seed.
    return range.min == range.max ? range.min : LerpUnclamped(range.min, range.max, Random01());
}

// Calling this while playing changes neither the clock nor the sequence. Restarting leaves
// particles that are still alive in place.
void ParticleSystem::Play() {
    if (!m_playing) {
        // A stopped effect starts over, with the same random sequence.
        if (m_everPlayed) SetRandomSeed(m_seed);
        m_time = 0;
        m_emitDebt = 0;
    }
    m_playing = true;
    m_everPlayed = true;
}

void ParticleSystem::Stop(bool clear) {
    // Without clear, Simulate still ages and moves the remaining particles until their lifetimes
    // run out.
    m_playing = false;
    if (clear) m_particles.clear();
}

Mat4 ParticleSystem::SpaceToWorld() const {
    return m_settings.space == ParticleSpace::Local ? GetTransform().LocalToWorldMatrix() : Mat4::Identity();
}

void ParticleSystem::SpawnOne() {
    // A particle over the limit is dropped, not postponed, and uses no random numbers. A negative
    // limit counts as 0.
    if (static_cast<int>(m_particles.size()) >= std::max(0, m_settings.maxParticles)) return;
    const ParticleSettings& s = m_settings;
    Vec3 direction{0, 1, 0};
    Vec3 position;
    // Picks the height z evenly and then an angle on the circle at that height, which spreads
    // points evenly over the sphere instead of crowding the poles. For z = 0.6 the circle's radius
    // is 0.8. The max guards the root against a slightly negative rounding result.
    auto onSphere = [&] {
        float z = Random01() * 2.0f - 1.0f, a = Random01() * 2.0f * kPi,
              r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return Vec3{r * std::cos(a), z, r * std::sin(a)};
    };
    switch (s.shape) {
        case ParticleShape::Point:
            direction = onSphere();
            break;
        case ParticleShape::Sphere:
            direction = onSphere();
            // Volume grows with the cube of the distance, so the cube root fills the sphere
            // evenly: a draw of 0.5 lands at 0.794 of the radius, which encloses half the volume.
            position = direction * (s.radius * std::cbrt(Random01()));
            break;
        case ParticleShape::Cone: {
            // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area.
            float a = Random01() * 2.0f * kPi, r = std::sqrt(Random01());
            Vec3 disc{std::cos(a) * r, 0.0f, std::sin(a) * r};
            position = disc * s.radius;
            // The same disc point sets both place and tilt, so the centre shoots straight up and
            // the rim leans by the full angle. At 45 degrees a point halfway out leans about 26.6
            // degrees. The clamp stops short of 90, where the tangent has no limit.
            float spread = std::tan(Clamp(s.angle, 0.0f, 89.0f) * kDeg2Rad);
            direction = (Vec3{0, 1, 0} + disc * spread).Normalized();
            break;
        }
        case ParticleShape::Box:
            position = {(Random01() - 0.5f) * s.boxSize.x, (Random01() - 0.5f) * s.boxSize.y,
                        (Random01() - 0.5f) * s.boxSize.z};
            break;
    }
    Particle p;
    // The lower bound keeps the division by lifetime in GetRenderMesh valid. The draws run
    // lifetime, size, speed, colour; reordering them changes the effect for a given seed.
    p.lifetime = std::max(0.001f, Draw(s.startLifetime));
    p.size = Draw(s.startSize);
    float speed = Draw(s.startSpeed);
    p.color = s.randomStartColor ? Color::Lerp(s.startColor, s.startColorMax, Random01()) : s.startColor;
    // World particles take the transform once, at birth, and don't follow it later. Local ones
    // stay relative and follow it when drawn.
    if (s.space == ParticleSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(position);
        p.velocity = t.TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    m_particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    const ParticleSettings& s = m_settings;
    // Age and move what exists first, so particles born this frame start at their origin.
    Vec3 gravity{0, -kGravity * s.gravityModifier, 0};
    // Gravity is turned into the particles' own space, so they still fall down in the world when
    // the system is tilted.
    if (s.space == ParticleSpace::Local) gravity = GetTransform().InverseTransformDirection(gravity);
    for (Particle& p : m_particles) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Removing the dead before emitting frees their places under maxParticles for this step's new
    // particles.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_playing) return;

    // Keeps the burst division valid and the cycle loop moving forward when the duration is zero
    // or negative.
    float duration = std::max(s.duration, 0.001f);
    float from = m_time, to = m_time + seconds;
    // Burst times t = time + k * duration fire when they fall in [from, to): each exactly once.
    for (const ParticleBurst& b : s.bursts) {
        if (!s.looping) {
            if (b.time >= from && b.time < to && b.time < duration) Emit(b.count);
            continue;
        }
        // k starts at the first cycle whose burst isn't before this step. With duration 5, a burst
        // at 1 and a step from 5.9 to 6.1, k is 1 and the burst at 6 fires. A step spanning
        // several cycles fires once for each.
        float k = std::max(0.0f, std::ceil((from - b.time) / duration));
        for (; b.time + k * duration < to; k += 1.0f)
            if (b.time + k * duration >= from) Emit(b.count);
    }
    // A one-shot effect emits only for the part of the step before its end: with duration 5, a
    // step from 4.9 to 5.1 counts 0.1 seconds.
    float emitting = s.looping ? seconds : std::max(0.0f, std::min(to, duration) - from);
    // The fraction of a particle carries over, so low rates aren't lost at short frames. At 10 per
    // second and 0.016 second steps, the debt grows by 0.16 and the seventh step emits one,
    // leaving 0.12.
    m_emitDebt += s.rateOverTime * emitting;
    int whole = static_cast<int>(m_emitDebt);
    m_emitDebt -= static_cast<float>(whole);
    Emit(whole);
    m_time = to;
    if (!s.looping && m_time >= duration) m_playing = false;
}

bool ParticleSystem::GetRenderMesh(const CameraView& view, RenderMesh& out) {
    if (m_particles.empty()) return false;
    // One mesh is reused and overwritten on each call with living particles, so a mesh handed out
    // earlier changes too.
    if (!m_mesh) m_mesh = std::make_shared<Mesh>("Particles");
    Mat4 toWorld = SpaceToWorld();
    Vec3 right = view.rotation * Vec3::Right(), up = view.rotation * Vec3::Up(),
         back = view.rotation * Vec3::Back();
    size_t n = m_particles.size();
    std::vector<Vec3> positions, normals;
    std::vector<Color> colors;
    std::vector<Vec4> uv;
    std::vector<uint32_t> indices;
    positions.reserve(n * 4);
    normals.reserve(n * 4);
    colors.reserve(n * 4);
    uv.reserve(n * 4);
    indices.reserve(n * 6);
    for (const Particle& p : m_particles) {
        float life = Clamp01(p.age / p.lifetime);
        float size = p.size * LerpUnclamped(1.0f, m_settings.endSizeMultiplier, life);
        Color tint = Color::Lerp(Color::White(), m_settings.endColorMultiplier, life);
        Color c = p.color * tint;
        // The quad is built around the centre after it reaches world space, so the transform's
        // scale moves particles apart but doesn't enlarge them. This is also why the model matrix
        // below is identity.
        Vec3 centre = toWorld.MultiplyPoint3x4(p.position);
        Vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
        auto base = static_cast<uint32_t>(positions.size());
        positions.insert(positions.end(), {centre - r - u, centre - r + u, centre + r + u, centre + r - u});
        normals.insert(normals.end(), 4, back);
        colors.insert(colors.end(), 4, c);
        uv.insert(uv.end(), {Vec4{0, 0, 0, 0}, Vec4{0, 1, 0, 0}, Vec4{1, 1, 0, 0}, Vec4{1, 0, 0, 0}});
        // Two triangles share the corners base and base + 2; the second particle's indices are 4,
        // 5, 6 and 4, 6, 7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m_mesh->SetPositions(std::move(positions));
    m_mesh->SetNormals(std::move(normals));
    m_mesh->SetColors(std::move(colors));
    m_mesh->SetUv(0, std::move(uv));
    m_mesh->SetTriangles(std::move(indices), 0);
    out.mesh = m_mesh;
    out.model = Mat4::Identity();
    return true;
}

}  // namespace platform

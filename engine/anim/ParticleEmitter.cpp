/*
 * Emits, moves and retires particles on the CPU. Enabling an emitter adds it to a per-world list,
 * which is walked once a frame to step the emitters that are active. A step ages and moves the
 * live particles, drops the expired ones, then turns the emission rate into a whole number of new
 * ones. Disabling takes the emitter off the list and discards its particles.
 */
#include "engine/anim/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resource/TypeRegistry.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kGoldenAngle = 2.39996323f;  // radians; spreads successive particles evenly
constexpr double kGoldenFraction = 0.6180339887498949;
constexpr float kDegToRad = 0.01745329252f;

}  // namespace

// Steps every emitter of active objects after the frame's routines, in the order they were enabled.
class ParticleSimulation final : public WorldSystem {
public:
    explicit ParticleSimulation(World&) {}
    void Add(ParticleEmitter* e) { list_.emplace_back(e); }
    // Empties the handle instead of erasing it, so a removal in the middle of Animate does not
    // shift the indices; Animate drops empty handles at its end.
    void Remove(ParticleEmitter* e) {
        for (auto& h : list_)
            if (h.Get() == e) h.Reset();
    }
    void Animate(World&) override {
        // The count is taken up front, so an emitter added during the pass is first stepped on the
        // next one. Indexing also survives the list reallocating.
        const size_t n = list_.size();
        for (size_t i = 0; i < n; ++i)
            if (ParticleEmitter* e = list_[i].Get(); e && e->isActiveAndEnabled())
                e->Simulate(Time::deltaTime());
        std::erase_if(list_, [](const Handle<ParticleEmitter>& h) { return !h; });
    }

private:
    std::vector<Handle<ParticleEmitter>> list_;
};

// Only flips the flag: particles already out keep moving until their lifetime ends.
void ParticleEmitter::SetEmission(Object& root, bool on) {
    for (ParticleEmitter* e : root.GetComponentsInChildren<ParticleEmitter>(true)) e->emitting = on;
}

void ParticleEmitter::OnEnable() {
    world()->Service<ParticleSimulation>().Add(this);
}

void ParticleEmitter::OnDisable() {
    if (auto* sim = world()->FindService<ParticleSimulation>()) sim->Remove(this);
    Clear();
}

// emitted_ is left alone, so the spread pattern carries on where it stopped.
void ParticleEmitter::Clear() {
    particles_.clear();
    emitDebt_ = 0;
}

void ParticleEmitter::Emit(int count) {
    const int room = std::max(0, maxParticles - particleCount());
    count = std::min(count, room);
    if (count <= 0) return;
    const glm::vec3 origin = transform()->position();
    const glm::quat rotation = transform()->rotation();
    const float spread = std::clamp(spreadAngle, 0.f, 180.f) * kDegToRad;
    for (int i = 0; i < count; ++i) {
        const uint32_t k = emitted_++;
        // Even cover of the cone's cap: radius by the square root, angle by the golden angle.
        const double f = std::fmod(double(k) * kGoldenFraction, 1.0);
        // With a spread of 30 degrees, particle 0 has f = 0 and leaves along local +Z; particle 1
        // has f = 0.618, root 0.786, and tilts about 23.6 degrees.
        const float polar = spread * float(std::sqrt(f));
        const float azimuth = float(std::fmod(double(k) * kGoldenAngle, 6.283185307179586));
        const glm::vec3 local(std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth),
                              std::cos(polar));
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * startSpeed;
        p.lifetime = std::max(0.f, startLifetime);
        particles_.push_back(p);
    }
}

void ParticleEmitter::Simulate(float seconds) {
    const float dt = std::max(0.f, seconds);
    const glm::vec3 gravity(0, -kGravity * gravityModifier, 0);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before Emit runs, so their places count as room this step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting) {
        emitDebt_ = 0;
        return;
    }
    // Carries the fraction between steps: rate 10 over 0.25 s gives 2.5, so 2 are emitted and 0.5
    // stays.
    emitDebt_ += double(std::max(0.f, rateOverTime)) * dt;
    const double whole = std::floor(emitDebt_);
    emitDebt_ -= whole;
    // Capped before the cast so that a huge count cannot overflow int. Particles that find no room
    // are dropped, not owed.
    Emit(int(std::min(whole, double(maxParticles))));
}

glm::vec4 ParticleEmitter::ColorOf(const Particle& p) const {
    glm::vec4 c = startColor;
    // Fades linearly: age 1.5 of 2 leaves a quarter of the alpha. The lifetime test avoids
    // dividing by zero.
    if (fadeOut && p.lifetime > 0) c.a *= std::clamp(1.f - p.age / p.lifetime, 0.f, 1.f);
    return c;
}

}  // namespace engine

REGISTER_COMPONENT_NAMED(engine::ParticleEmitter, "ParticleEmitter", FIELD(emitting), FIELD(rateOverTime),
                         FIELD(startLifetime), FIELD(startSpeed), FIELD(startSize), FIELD(startColor),
                         FIELD(gravityModifier), FIELD(spreadAngle), FIELD(maxParticles), FIELD(fadeOut));

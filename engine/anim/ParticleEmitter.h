#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/resource/Reflect.h"

namespace engine {

// Simple particles: emitted at the object's position into a cone around its forward axis,
// moving on scaled time under an optional share of gravity, drawn as camera-facing squares.
// Particles live in world space, so they stay behind when the emitter moves. Deactivating the
// object clears them.
class ParticleEmitter : public Behaviour {
public:
    struct Particle {
        glm::vec3 position{0.f};
        glm::vec3 velocity{0.f};
        float age = 0;
        float lifetime = 1;
    };

    bool emitting = true;     // the emission switch; Emit works either way
    float rateOverTime = 10;  // particles per second while emitting
    float startLifetime = 1;  // seconds
    float startSpeed = 5;     // units per second along the emission direction
    float startSize = 0.2f;   // world units across
    glm::vec4 startColor{1.f};
    float gravityModifier = 0;  // share of the standard 9.81 downwards
    float spreadAngle = 25;     // cone half-angle in degrees; 0 emits straight ahead
    int maxParticles = 1000;
    bool fadeOut = true;  // alpha falls to 0 over each particle's life

    // Switches emission of every emitter in `root` and its children, hidden ones included.
    static void SetEmission(Object& root, bool on);

    void Emit(int count);  // at once, up to maxParticles alive
    void Clear();
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    glm::vec4 ColorOf(const Particle& p) const;

    // One step of scaled time; the frame's animation phase calls it.
    void Simulate(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Particle> particles_;
    double emitDebt_ = 0;   // fraction of a particle owed by the emission rate
    uint32_t emitted_ = 0;  // numbers the directions, which follow a fixed spiral (no random draws)
};

}  // namespace engine

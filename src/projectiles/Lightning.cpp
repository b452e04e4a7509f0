/*
 * Draws a beam between two objects and runs it through a small state machine held in Step. Each
 * Update first settles both end points, then lets the current step set colour, width and
 * particles, and last writes width and texture to the line. Step 0 chooses between holding and
 * fading, 1 holds the beam with a swelling width, 2 fades it out, and any other value keeps it
 * reset. Clearing isActive does not end a held beam at once: its hold time runs out first, then a
 * short delayed routine starts the fade.
 */
#include "projectiles/Lightning.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "battle/BattleManager.h"
#include "data/SettingLog.h"
#include "enemies/EnemyController.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/EnemyRef.h"

namespace {

// Inactive emitters are included, and handles are kept because an emitter may be destroyed while
// the beam lives on.
std::vector<engine::Handle<engine::ParticleEmitter>> EmittersBelow(engine::Object* root) {
    std::vector<engine::Handle<engine::ParticleEmitter>> out;
    if (!root) return out;
    for (engine::ParticleEmitter* p : root->GetComponentsInChildren<engine::ParticleEmitter>(true))
        out.emplace_back(p);
    return out;
}

}  // namespace

void Lightning::OnEnable() {
    delayHidePending = false;  // deactivation ended any delayed fade
    line = nullptr;
    if (engine::Object* b = beam.Get()) line = b->GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* l = line.Get()) {
        // The line's material is a value of its own, so the scrolling below never touches the
        // template's or another beam's.
        l->setPositionCount(2);
    } else if (!lineFaultSaid) {
        lineFaultSaid = true;  // a pooled object comes back often: said once
        SettingLog::LogError("Lightning on '" + gameObject()->name() + "' has no line renderer on its beam");
    }
    // Enabling goes straight to the holding step, without the choice made in step 0.
    Step = 1;
    pStart = EmittersBelow(beamStart.Get());
    pEnd = EmittersBelow(beamEnd.Get());
}

void Lightning::ResetLightning() {
    if (engine::LineRenderer* l = line.Get()) {
        l->setPositionCount(2);
        l->SetPosition(0, glm::vec3(0.f));
        l->SetPosition(1, glm::vec3(0.f));
        l->startColor = l->endColor = glm::vec4(1.f);
        l->widthMultiplier = 0;
    }
    lastEndObj = nullptr;
    lastEndVector3 = glm::vec3(0.f);
    sustainTime = sustainTimeMax;
    HideTime = HideTimeMax;
}

// HideTime is refilled together with the change of step, because the fade takes its strength from
// what is left of it.
engine::Routine Lightning::DelayHide(float t) {
    co_await engine::WaitForSeconds{t};
    delayHidePending = false;
    Step = 2;
    HideTime = HideTimeMax;
}

// Update calls this on each frame after the hold time has run out; the flag keeps those calls from
// starting more than one routine.
void Lightning::StartDelayHideOnce() {
    if (delayHidePending) return;
    delayHidePending = true;
    StartCoroutine(DelayHide(0.05f));
}

// The end must not be null. An obstacle uses the stored hit point instead of its own position, and
// an enemy uses its aim point.
glm::vec3 Lightning::EndPointOf(engine::Object* end) const {
    if (end->CompareTag("Obstacle")) return hitPos;
    if (const EnemyController* e = BattleManager::GetEnemyController(end)) return enemyaim::AimPosition(*e);
    return end->transform()->position();
}

void Lightning::SetLine(const glm::vec4& c) {
    engine::LineRenderer* l = line.Get();
    if (!l) return;
    l->startColor = l->endColor = c;
    l->SetPosition(0, StartVector3);
    l->SetPosition(1, EndVector3);
}

void Lightning::SetParticles(const std::vector<engine::Handle<engine::ParticleEmitter>>& list,
                             const glm::vec4& c) {
    for (const auto& h : list)
        if (engine::ParticleEmitter* p = h.Get()) p->startColor = c;
}

void Lightning::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Object* end = EndObj.Get();
    engine::Object* start = StartObj.Get();
    engine::Object* bStart = beamStart.Get();
    engine::Object* bEnd = beamEnd.Get();

    // Ends of the beam.
    if (end) {
        EndVector3 = EndPointOf(end) + posModifer;
    } else if (lastEndObj.Get()) {
        isFading = true;  // the end went away since the last frame: the end point stays
        EndVector3 = lastEndVector3;
    } else if (!isFading) {
        // While isFading is set, neither branch runs on later frames, so the end point stays where
        // it was; otherwise a beam without an end shrinks onto its start.
        EndVector3 = StartVector3;
    }
    // The end is moved before the start turns to look at it, and the start is moved before the end
    // looks back, so both use this frame's positions.
    if (bEnd) bEnd->transform()->setPosition(EndVector3);
    if (start) {
        StartVector3 = start->transform()->position();
        if (bStart) bStart->transform()->setRotation(start->transform()->rotation());
    } else if (bStart && bEnd) {
        bStart->transform()->LookAt(bEnd->transform()->position());
    }
    if (bStart) bStart->transform()->setPosition(StartVector3);
    if (bEnd && bStart) bEnd->transform()->LookAt(bStart->transform()->position());
    lastEndObj = EndObj;
    lastEndVector3 = EndVector3;

    const auto faded = [this](float a) { return glm::vec4(color.r, color.g, color.b, color.a * a); };
    switch (Step) {
        case 0:
            if (end) {
                if (isActive)
                    Step = 1;
                else
                    StartDelayHideOnce();
            } else {
                Step = 2;
                // Without a refill, a fade entered with old time left over would be cut short.
                HideTime = HideTimeMax;
                SetParticles(pEnd, faded(0));
            }
            SetParticles(pStart, color);
            SetLine(color);
            break;
        case 1: {
            sustainTime -= dt;
            if (sustainTime <= 0) {
                // An active beam starts its hold again, so the width swells and shrinks in a
                // repeating pulse.
                if (isActive)
                    sustainTime = sustainTimeMax;
                else
                    StartDelayHideOnce();
            }
            SetLine(color);
            // Width rises over expandTime, stays full, then falls over collapseTime. With a hold
            // of 1, expand 0.2 and collapse 0.3, t is 0.5 both at 0.1 elapsed and with 0.15 left.
            // The clamp holds t at 0 when sustainTime goes negative during the delay before the
            // fade.
            const float e = sustainTimeMax - sustainTime;
            float t;
            if (e <= expandTime)
                t = e / expandTime;
            else if (e <= sustainTimeMax - collapseTime)
                t = 1;
            else
                t = sustainTime / collapseTime;
            beamWidth = glm::mix(beamWidthDeafult, beamWidthMax, std::clamp(t, 0.0f, 1.0f));
            SetParticles(pStart, color);
            SetParticles(pEnd, color);
            break;
        }
        case 2: {
            HideTime -= dt;
            if (HideTime <= 0) {
                HideTime = 0;
                isFading = false;
                Step = 3;
            }
            // Goes from 1 to 0 and needs HideTimeMax above zero: 0.2 left of 0.5 gives an alpha
            // factor of 0.4.
            const float a = HideTime / HideTimeMax;
            SetLine(faded(a));
            // The factor falls, so the beam widens from beamWidthDeafult to beamWidthMax as it
            // fades.
            beamWidth = glm::mix(beamWidthMax, beamWidthDeafult, a);
            // A beam that is still active keeps its start particles at their present colour while
            // the line fades.
            if (!isActive) {
                SetParticles(pStart, faded(a));
                isFading = false;
            }
            SetParticles(pEnd, faded(end ? a : 0));
            break;
        }
        default:
            ResetLightning();
            // Cleared on each frame in this state, so setting isActive alone does not bring the
            // beam back; Step has to change too.
            isActive = false;
            EndVector3 = start ? start->transform()->position() : EndVector3;
            break;
    }

    if (engine::LineRenderer* l = line.Get()) {
        const float L = glm::distance(StartVector3, EndVector3);
        // The repeat count follows the length, so the pattern is not stretched: length 12 with a
        // scale of 3 gives 4 repeats.
        l->setTextureScale({L / textureLengthScale, 1});
        l->setTextureOffset(l->textureOffset() + glm::vec2(-dt * textureScrollSpeed, 0));
        l->widthMultiplier = beamWidth;
    }
}

REGISTER_COMPONENT(Lightning, FIELD(beamWidth), FIELD(beamWidthDeafult), FIELD(beamWidthMax), FIELD(isActive),
                   FIELD(beamStart), FIELD(beamEnd), FIELD(beam), FIELD(textureScrollSpeed),
                   FIELD(textureLengthScale), FIELD(color), FIELD(posModifer), FIELD(sustainTimeMax),
                   FIELD(expandTime), FIELD(collapseTime), FIELD(Step), FIELD(HideTimeMax), FIELD(HideTime));

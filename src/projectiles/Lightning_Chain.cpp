/*
 * Drives a two-point line through the stages held in Step. Update grows the line until it reaches
 * the target, the DelayHide routine later moves it from attached to fading, and the last stage
 * resets the object and pools it. Both end points are read again on each Update, so the line
 * follows moving enemies. OnEnable has to come first, since it finds the line renderer that the
 * other methods write to.
 */
#include "projectiles/Lightning_Chain.h"

#include <glm/geometric.hpp>

#include "battle/BattleManager.h"
#include "data/ObjectPool.h"
#include "data/SettingLog.h"
#include "enemies/EnemyController.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/EnemyRef.h"
#include "ui/BattleCameraShake.h"

namespace {

// The enemy's aim point behind an object, or the object's own position without one.
glm::vec3 AimOf(const engine::Object& o) {
    if (const EnemyController* e = BattleManager::GetEnemyController(&o)) return enemyaim::AimPosition(*e);
    return o.transform()->position();
}

}  // namespace

void Lightning_Chain::OnEnable() {
    line = nullptr;
    if (engine::Object* b = beam.Get()) line = b->GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* l = line.Get()) {
        l->setPositionCount(2);  // its material is its own value: the scroll stays on this hop
    } else if (!lineFaultSaid) {
        lineFaultSaid = true;  // a pooled hop comes back often: said once
        SettingLog::LogError("Lightning_Chain on '" + gameObject()->name() +
                             "' has no line renderer on its beam");
    }
    // The head is shown at the end of the frame, when Update can already have moved it to the tip;
    // shown at once, it would appear where the last hop left it.
    if (engine::Object* head = beamHead.Get()) head->SetActive(false);
    StartCoroutine(DelayShowHeadEffect());
}

// The fade leaves the line at alpha 0 and OnEnable does not restore it, so without the white set
// here a reused hop would stay invisible.
void Lightning_Chain::ResetChainLightning() {
    if (engine::LineRenderer* l = line.Get()) {
        l->setPositionCount(2);
        l->SetPosition(0, glm::vec3(0.f));
        l->SetPosition(1, glm::vec3(0.f));
        l->startColor = l->endColor = glm::vec4(1.f);
    }
    LightningLength = 0;
    if (engine::Object* head = beamHead.Get()) head->SetActive(false);
    // OnEnable does not touch Step; a reused hop grows again because of this line.
    Step = 0;
}

void Lightning_Chain::SetHeadEffectEmission(bool b) {
    if (engine::Object* head = beamHead.Get()) engine::ParticleEmitter::SetEmission(*head, b);
}

engine::Routine Lightning_Chain::DelayHide(float t) {
    co_await engine::WaitForSeconds{t};
    Step = 2;
    // Filled here, so the fade starts from the full time whatever HideTime held before.
    HideTime = HideTimeMax;
}

engine::Routine Lightning_Chain::DelayShowHeadEffect() {
    co_await engine::WaitForEndOfFrame{};
    if (engine::Object* head = beamHead.Get()) head->SetActive(true);
    SetHeadEffectEmission(true);
}

void Lightning_Chain::SetPoints(const glm::vec3& a, const glm::vec3& b) {
    if (engine::LineRenderer* l = line.Get()) {
        l->SetPosition(0, a);
        l->SetPosition(1, b);
    }
}

void Lightning_Chain::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Object* target = TargetObj.Get();
    // An obstacle or a lost target leaves the end at HitPos, which nothing in this class writes:
    // whoever fires the hop has to set it.
    TargetPos = target && !target->CompareTag("Obstacle") ? AimOf(*target) : HitPos;
    // When StartObj is gone StartPos keeps its last value, so the line does not jump.
    if (engine::Object* start = StartObj.Get())
        StartPos = start->CompareTag("Enemy") ? AimOf(*start) : start->transform()->position();

    switch (Step) {
        case 0: {
            // At speed 100 and a dt of 0.02 the line grows 2 units a frame and reaches a target 10
            // units away in five frames. The distance is measured afresh each time because both
            // ends may move.
            LightningLength += LightningMoveSpeed * dt;
            const glm::vec3 v = TargetPos - StartPos;
            const float length = glm::length(v);
            if (LightningLength >= length) {
                // Cut back to the distance so that the tip does not shoot past the target.
                LightningLength = length;
                if (engine::Object* hit = HitPrefabPath.empty() || HitPrefabPath == "null"
                                              ? nullptr
                                              : ObjectPool::LoadFromResources(HitPrefabPath, true))
                    hit->transform()->setPosition(TargetPos + HitPosModifer);
                if (BattleCameraShake* shake = BattleCameraShake::Active) {
                    shake->ShakeValueChanged(0.2f);
                    shake->Shake(2);
                }
                // Leaving step 0 here is what makes the effect, the shake and the DelayHide
                // routine happen once per hop.
                Step = 1;
                SetHeadEffectEmission(false);
                StartCoroutine(DelayHide(0.25f));
            }
            // With both ends in one place there is no direction; the tip then stays on StartPos
            // instead of dividing by zero.
            const glm::vec3 dir = length > 0 ? v / length : glm::vec3(0.f);
            const glm::vec3 tip = StartPos + dir * LightningLength;
            SetPoints(StartPos, tip);
            if (engine::Object* head = beamHead.Get()) head->transform()->setPosition(tip);
            break;
        }
        case 1:
            // The same offset as for the impact effect, so the line ends where the effect was
            // placed.
            SetPoints(StartPos, TargetPos + HitPosModifer);
            break;
        case 2: {
            HideTime -= dt;
            if (HideTime <= 0) {
                HideTime = 0;
                // This frame still draws the line, fully transparent; the default case pools it on
                // the next Update.
                Step = 3;
            }
            // Alpha falls in a straight line: with HideTimeMax 0.3 and 0.1 left it is about 0.33.
            if (engine::LineRenderer* l = line.Get())
                l->startColor = l->endColor = glm::vec4(1, 1, 1, HideTime / HideTimeMax);
            SetPoints(StartPos, TargetPos + HitPosModifer);
            break;
        }
        default:
            // The reset has to come before pooling, so that the next use finds Step at 0. The
            // return skips the texture work on the emptied line.
            ResetChainLightning();
            ObjectPool::PutIntoPool(gameObject());
            return;
    }

    if (engine::LineRenderer* l = line.Get()) {
        const float L = glm::distance(l->GetPosition(0), l->GetPosition(1));
        l->setTextureScale({L / textureLengthScale, 1});
        l->setTextureOffset(l->textureOffset() + glm::vec2(-dt * textureScrollSpeed, 0));
    }
}

REGISTER_COMPONENT(Lightning_Chain, FIELD(HitPrefabPath), FIELD(beam), FIELD(beamHead),
                   FIELD(textureScrollSpeed), FIELD(textureLengthScale), FIELD(LightningMoveSpeed),
                   FIELD(HitPosModifer), FIELD(HideTimeMax), FIELD(HideTime));

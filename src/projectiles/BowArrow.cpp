/*
 * Keeps a stopped bolt's model in place, then fades it out until the life-time rule hides it. At
 * the end of the flight SetBulletDisplay attaches the bolt to what it hit and starts a one-second
 * wait, after which BulletDisplayUpdate counts fadeTime down and rewrites the materials.
 * ResetProjectile has to run before the object flies again, since hiding leaves fadeTime at 0 and
 * the bolt may still hang on its target.
 */
#include "projectiles/BowArrow.h"

#include <algorithm>

#include "data/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

namespace {
constexpr float kRimStart = 0.001f;
constexpr float kRimEnd = 0.5f;
const int kColor = engine::Material::PropertyToID("_Color");
const int kRimStrongth = engine::Material::PropertyToID("_RimStrongth");
}  // namespace

// The renderer is looked up once per object; later activations return at once.
void BowArrow::ProjectileOnEnable() {
    if (isInstanced) return;
    isInstanced = true;
    // A renderer holds its materials by value, so this arrow's fade touches no other arrow.
    if (engine::Object* child = bullet.Get())
        mesh = child->GetComponentInChildren<engine::MeshRenderer>(true);
}

void BowArrow::SetBulletDisplay(bool b) {
    StartCoroutine(ArrowDisapperDelay(1, b));
    if (!b && LastHitObj) transform()->SetParent(LastHitObj->transform(), true);
}

engine::Routine BowArrow::ArrowDisapperDelay(float t, bool b) {
    co_await engine::WaitForSeconds{t};
    isBulletDisplay = b;
}

void BowArrow::BulletDisplayUpdate() {
    if (isBulletDisplay) {
        if (engine::Object* child = bullet.Get(); child && !child->activeSelf()) child->SetActive(true);
        return;
    }
    // fadeTime is 0 once the fade is over or the bolt has been hidden.
    if (fadeTime <= 0) return;
    engine::MeshRenderer* r = mesh.Get();
    if (r && r->castShadows) r->castShadows = false;
    fadeTime -= engine::Time::deltaTime();
    // A fade that lands exactly on 0 ends too, instead of leaving a clear arrow until its life ends.
    if (fadeTime <= 0) {
        fadeTime = 0;
        bulletLifeTimer = bulletLifeTime;  // the life-time rule hides it on the next step
    }
    // With fadeTimeMax 0.3 and fadeTime 0.15, k is 0.5, so alpha is 0.5 and the rim about 0.25. A
    // zero maximum counts as fully faded.
    const float k = fadeTimeMax > 0 ? std::clamp((fadeTimeMax - fadeTime) / fadeTimeMax, 0.f, 1.f) : 1.f;
    SetLook(1 - k, kRimStart + (kRimEnd - kRimStart) * k);
}

void BowArrow::ResetProjectile() {
    Bullet::ResetProjectile();
    // Detached first, so that the scale of 1 is not relative to a former target.
    transform()->SetParent(nullptr, true);
    transform()->setLocalScale(glm::vec3(1.0f));
    fadeTime = fadeTimeMax;
    engine::MeshRenderer* r = mesh.Get();
    if (r && !r->castShadows) r->castShadows = true;
    if (r) SetLook(1, kRimStart);
}

void BowArrow::HideProjectile() {
    Bullet::HideProjectile();
    bulletLifeTimer = 0;
    fadeTime = 0;
}

void BowArrow::SetLook(float alpha, float rim) {
    engine::MeshRenderer* r = mesh.Get();
    if (!r) return;
    for (size_t i = 0; i < r->materialCount(); ++i) {
        engine::Material* m = r->materialAt(i);
        m->SetColor(kColor, glm::vec4(1, 1, 1, alpha));
        m->SetFloat(kRimStrongth, rim);
    }
}

void BowArrow::OnDestroy() {
    ObjectPool::RemoveFromPool(gameObject());
}

REGISTER_COMPONENT(
    BowArrow, ::engine::MakeField("damageType", static_cast<DamageType BowArrow::*>(&BowArrow::damageType)),
    FIELD(hitInterval), FIELD(numHitsRay), FIELD(hitEffectPath), FIELD(bullet), FIELD(fadeTimeMax));

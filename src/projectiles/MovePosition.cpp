/*
 * Places a part on each Update at a base point plus an animated offset, and can let that base
 * slide sideways after the hero's hand. Init has to record the base before the first Update, or
 * the part flies from the base of its last use.
 */
#include "projectiles/MovePosition.h"

#include "data/Global.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/HeroController.h"
#include "projectiles/LightSwordProjectile.h"
#include "ui/RoteTest.h"

void MovePosition::Init() {
    BasePos = transform()->position();
}

void MovePosition::PlaySfx(int k) {
    const std::string& name = k != 0 ? SFX2 : SFX1;
    if (name.empty() || name == "null") return;
    Global::PlaySFX(name, true, false, 1);
}

void MovePosition::MoveFinish() {
    if (auto* sword = gameObject()->GetComponentInParent<LightSwordProjectile>(true)) sword->ShowSword();
}

void MovePosition::Straighten() {
    // glm takes w first, so this is the identity rotation and undoes the spin of the last flight.
    if (auto* spinner = gameObject()->GetComponentInChildren<RoteTest>(true))
        spinner->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    transform()->setLocalPosition(glm::vec3(0.0f));
}

void MovePosition::OnEnable() {
    Straighten();
}

void MovePosition::OnDisable() {
    Straighten();
}

void MovePosition::Update() {
    if (FollowHero) {
        HeroController* hero = HeroController::Active;
        engine::Object* root = hero ? hero->WeaponRootRight.Get() : nullptr;
        if (root) {
            const float h = root->transform()->position().x;
            const float e = BasePos.x - h;
            // The step is a share of the remaining gap: a gap of 4 with FollowSpeed 2 and a dt of
            // 0.02 moves the base 0.16. The clamps below matter when FollowSpeed * dt exceeds 1,
            // as the base would then pass the hand.
            const float s = FollowSpeed * engine::Time::deltaTime() * e;
            if (e > 0)
                BasePos.x = BasePos.x - s < h ? h : BasePos.x - s;
            else if (e < 0)
                BasePos.x = BasePos.x - s > h ? h : BasePos.x - s;
        }
    }
    // Set in world space, so the parent's own motion does not carry the part along.
    transform()->setPosition(BasePos + glm::vec3(x, y, z));
}

REGISTER_COMPONENT(MovePosition, FIELD(x), FIELD(y), FIELD(z), FIELD(FollowHero), FIELD(FollowSpeed),
                   FIELD(SFX1), FIELD(SFX2));
REGISTER_MESSAGES(MovePosition, MESSAGE(PlaySfx), MESSAGE(MoveFinish));

/*
 * Shows one hit, heal or miss as text that drifts inside its parent container. Init or Init_Miss
 * sets text, colour and target, and InitPos then places the container over the target a single
 * time. From there Update moves only the child, by the random offsets times the drift factors. The
 * list of horizontal offsets is shared by all instances.
 */
#include "ui/DamageText.h"

#include <algorithm>
#include <cmath>

#include "data/Global.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/BattleCameraShake.h"

REGISTER_COMPONENT(DamageText, FIELD(RandY_Max), FIELD(RandY_Min), FIELD(DriftTime));

// Draws without putting back, so 14 draws use up every offset before the list is refilled, which
// keeps numbers shown close together apart. It relies on Range leaving out its upper bound, since
// k is an index.
float DamageText::GetRandX() {
    if (RandXList.empty()) RandXList.assign(RandXArray.begin(), RandXArray.end());
    const int k = engine::Random::Range(0, int(RandXList.size()));
    const float x = RandXList[size_t(k)];
    RandXList.erase(RandXList.begin() + k);
    return x;
}

glm::vec4 DamageText::ColorOf(Type t) const {
    switch (t) {
        case Type::Crit:
            return CritColor;
        case Type::EnegyNormal:
            return EnegyNormalColor;
        case Type::ExplosiveNormal:
            return ExplosiveNormalColor;
        case Type::PoisonNormal:
            return PoisonNormalColor;
        case Type::Enemy:
            return EnemyColor;
        case Type::Heal:
            return HealColor;
        case Type::Normal:
            break;
    }
    // Normal and any value outside the enum end up here.
    return NormalColor;
}

void DamageText::Show(const std::string& text, glm::vec4 color, bool crit) {
    if (auto* label = gameObject()->GetComponentInChildren<engine::Text>(true)) {
        label->text = text;
        label->color = color;
    }
    // Without an Animator the crit state is stored nowhere, and critFlag then returns false.
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetBool("Crit", crit);
}

// The colour follows _type while Flag picks the wording, and any Flag above 0 also sets the "Crit"
// bool. A null Obj hides the text.
void DamageText::Init(double Damage, engine::Object* Obj, Type _type, int Flag) {
    if (!Obj) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    type = _type;
    // Heals may come in with either sign, and a heal of 0 is still shown; other types need a
    // positive amount.
    if (type == Type::Heal) {
        Damage = std::abs(Damage);
    } else if (Damage <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    // Drawn after the checks above, so a hidden number uses up no offset, and before InitPos,
    // which reads RandX.
    RandX = GetRandX();
    RandY = engine::Random::Range(RandY_Min, RandY_Max);
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) rt->setAnchoredPosition({0, 0});
    std::string text;
    if (Flag == 1) {
        text = Global::NumToString(Damage) + "!";
    } else if (Flag == 2) {
        // The word replaces the number.
        text = "HeadShot";
        if (BattleCameraShake::Active) BattleCameraShake::Active->HeadShotShake();
    } else if (Flag == 3 || Flag == 4) {
        text = Global::NumToString(Damage) + "*";
    } else {
        text = Global::NumToString(Damage);
    }
    TargetGameObject = Obj;
    age_ = 0;
    Show(text, ColorOf(type), Flag > 0);
    InitPos();
}

void DamageText::Init_Miss(engine::Object* Obj) {
    if (!Obj) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    type = Type::Normal;
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) rt->setAnchoredPosition({0, 0});
    TargetGameObject = Obj;
    age_ = 0;
    Show("Miss", NormalColor, false);  // the drift of the previous showing stays
    InitPos();
}

void DamageText::InitPos() {
    engine::Object* parent = gameObject()->parent();
    engine::Object* target = TargetGameObject.Get();
    engine::Camera* cam = engine::Camera::main();
    // If one of these is missing, the container stays where it was.
    if (!parent || !target || !cam) return;
    auto* rt = parent->GetComponent<engine::RectTransform>();
    if (!rt) return;
    const glm::vec3 screen = cam->WorldToScreenPoint(target->transform()->position());
    // The screen layer fills the screen: its local point is the pixel offset from the centre in
    // reference units.
    const glm::vec2 pixels{float(engine::Screen::width()), float(engine::Screen::height())};
    const float scale = engine::Canvas::ScaleFactorFor(
        pixels, {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    // At 1600 by 900 with scale 2, pixel (1200, 450) becomes (200, 0); with RandX 50 the container
    // then goes to (205, 55).
    const glm::vec2 local = (glm::vec2(screen) - pixels * 0.5f) / scale;
    rt->setAnchoredPosition(local + glm::vec2(RandX * 0.1f, 55));
}

void DamageText::SetPos() {
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>())
        rt->setAnchoredPosition({AnimationFix_X * RandX, AnimationFix_Y * RandY});
}

void DamageText::Update() {
    if (!gameObject()->GetComponent<engine::Animator>()) {
        // Without an animation: both factors ease out from 0 to 1.
        age_ += engine::Time::deltaTime();
        // Halfway through DriftTime t is 0.5 and the factors are 0.75, so a RandX of 50 gives
        // 37.5. A DriftTime of 0 or less jumps to the end.
        const float t = DriftTime > 0 ? std::min(age_ / DriftTime, 1.f) : 1.f;
        AnimationFix_X = AnimationFix_Y = 1 - (1 - t) * (1 - t);
    }
    SetPos();
}

const std::string& DamageText::shownText() const {
    // Static, because the function returns a reference that must stay valid when there is no
    // label.
    static const std::string none;
    auto* label = gameObject()->GetComponentInChildren<engine::Text>(true);
    return label ? label->text : none;
}

glm::vec4 DamageText::shownColor() const {
    auto* label = gameObject()->GetComponentInChildren<engine::Text>(true);
    return label ? label->color : glm::vec4(0.f);
}

bool DamageText::critFlag() const {
    auto* animator = gameObject()->GetComponent<engine::Animator>();
    return animator && animator->GetBool("Crit");
}

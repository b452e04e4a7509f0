/*
 * Shows an unlocked main-menu button as an enlarged copy, then sends the copy flying to the real
 * button. Init builds the copy with CopyLook and keeps it in IconObj and its goal in TargetObj;
 * ClickBG lifts it out of the popup and starts the hide; FlyStart hands it to FlyToMainButtonIcon
 * and closes the popup.
 */
#include "ui/UnlockFunctionUI.h"

#include "data/Global.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "ui/FlyToMainButtonIcon.h"
#include "ui/MainUIButtonControl.h"

REGISTER_COMPONENT(UnlockFunctionUI, FIELD(IconRoot), FIELD(Name));
REGISTER_MESSAGES(UnlockFunctionUI, MESSAGE(ClickBG), MESSAGE(FlyStart), MESSAGE(Close));

namespace {

// What the button shows, without its behaviours: placement, pictures and labels, recursively.
engine::Object* CopyLook(engine::World& w, const engine::Object& from, engine::Object* parent) {
    engine::Object* to = w.CreateObject(from.name(), parent);
    // Only the object's own flag is copied, so a child hidden in the button stays hidden in the
    // copy.
    to->SetActive(from.activeSelf());
    if (auto* rt = from.GetComponent<engine::RectTransform>()) {
        auto* copy = to->AddComponent<engine::RectTransform>();
        copy->setAnchorMin(rt->anchorMin());
        copy->setAnchorMax(rt->anchorMax());
        copy->setPivot(rt->pivot());
        copy->setSizeDelta(rt->sizeDelta());
        copy->setAnchoredPosition(rt->anchoredPosition());
    }
    if (auto* image = from.GetComponent<engine::Image>()) {
        auto* copy = to->AddComponent<engine::Image>();
        copy->sprite = image->sprite;
        copy->color = image->color;
        copy->raycastTarget = false;
    }
    if (auto* text = from.GetComponent<engine::Text>()) {
        auto* copy = to->AddComponent<engine::Text>();
        copy->text = text->text;
        copy->fontSize = text->fontSize;
        copy->fontStyle = text->fontStyle;
        copy->alignment = text->alignment;
        copy->color = text->color;
        copy->raycastTarget = false;
    }
    for (const auto& child : from.children()) CopyLook(w, *child, to);
    return to;
}

}  // namespace

void UnlockFunctionUI::Init(int Index) {
    MainUIButtonControl* control = MainUIButtonControl::Active;
    // An Index outside the button group, a null button or an unset IconRoot leaves the popup as it
    // was.
    if (!control || Index < 0 || size_t(Index) >= control->MaimButtonGroup.size()) return;
    engine::Object* target = control->MaimButtonGroup[size_t(Index)].Get();
    engine::Object* root = IconRoot.Get();
    if (!target || !root) return;
    // Two tabs opening at once: the popup shows the one initialised last, alone.
    if (engine::Object* old = IconObj.Get(); old && old->transform()->parent() == root->transform())
        world()->Destroy(old);
    TargetObj = target;
    engine::Object* icon = CopyLook(*world(), *target, nullptr);
    auto* shadow = icon->AddComponent<engine::Shadow>();
    shadow->effectDistance = {2.f, -2.5f};
    icon->SetParent(root, false);
    icon->transform()->setLocalPosition({0, 0, 0});
    icon->transform()->setLocalRotation({1, 0, 0, 0});
    icon->transform()->setLocalScale({3, 3, 3});
    // The button's own anchors place it within its parent; the copy is centred on IconRoot
    // instead. The position comes last because it is measured from the anchors.
    if (auto* rt = icon->GetComponent<engine::RectTransform>()) {
        rt->setAnchorMin({0.5f, 0.5f});
        rt->setAnchorMax({0.5f, 0.5f});
        rt->setAnchoredPosition({0, 0});
    }
    icon->AddComponent<engine::CanvasGroup>()->alpha = 1;
    // White undoes any tint CopyLook took over from the button, on the top image only; children
    // keep theirs.
    if (auto* image = icon->GetComponent<engine::Image>()) image->color = {1, 1, 1, 1};
    icon->AddComponent<FlyToMainButtonIcon>();
    IconObj = icon;
    // Names are numbered in button order: Index 2 reads string 90013.
    if (engine::Text* name = Name.Get()) name->text = Global::GetString(90011 + Index);
}

// Once moved out, the copy is no longer a child of IconRoot, so a later Init does not destroy it
// on its way.
void UnlockFunctionUI::ClickBG() {
    // The copy stays in view while the popup hides around it.
    if (engine::Object* icon = IconObj.Get()) icon->SetParent(gameObject()->parent(), true);
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetTrigger("Hide");
    Global::PlaySFX("UIClose", false, false, 1);
}

void UnlockFunctionUI::FlyStart() {
    engine::Object* icon = IconObj.Get();
    engine::Object* target = TargetObj.Get();
    if (icon && target) {
        // Keeps the world position, so the flight starts where the icon is seen.
        icon->SetParent(target->parent(), true);
        if (auto* fly = icon->GetComponent<FlyToMainButtonIcon>())
            fly->FlyStart(target->transform()->position());
    }
    // Runs even if the copy or the button is gone, so the popup still closes. A flying copy is
    // outside the popup by now and is not hidden with it.
    Close();
}

void UnlockFunctionUI::Close() {
    gameObject()->SetActive(false);
}

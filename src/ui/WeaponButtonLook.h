#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

class WeaponAttInfo;
namespace engine {
class Animator;
class Image;
class Object;
class Text;
}  // namespace engine

// The parts both kinds of weapon button draw alike: the selected look, the switch cooldown and
// the icon. Objects are switched only when their state differs.
class WeaponButtonLook {
public:
    static void Select(engine::Object* flag, engine::Image* background,
                       const std::vector<std::string>& sprites, engine::Image* ink,
                       const std::vector<glm::vec4>& inks, bool selected);
    // The fill from 0.3 with one flash as it reaches 1, and the countdown while the cooldown runs.
    static void SwitchCooldown(const WeaponAttInfo& set, engine::Image* fill, engine::Object* flash,
                               engine::Text* countdown);
    // The row's icon; an icon that does not load (logged by the loader) is hidden.
    static void Icon(engine::Image* icon, const WeaponAttInfo* set);
    static void SetShown(engine::Object* o, bool shown);
    static void Trigger(engine::Animator* animator, const char* name);
    // The button's press: its click, the click sound and the hero's switch to `index`.
    static void Press(engine::Animator* animator, int index);
};

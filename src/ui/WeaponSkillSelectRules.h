#pragma once
#include <memory>
#include <vector>

class WeaponAttInfo;

// The power-up dialog's plain rules: which choices an opening draws for the deck, and which
// buttons each kind of map shows. Every random pick comes from the game's one seeded source.
class WeaponSkillSelectRules {
public:
    // What a map offers (`m_PowerUp` of its row).
    enum class Type : int { None = 0, IdleBoss = 1, Normal = 2, TurretInfinity = 3 };
    // What a card shows and applies.
    enum class ElementType : int { Skill = 0, TrailWeapon = 1, Weapon = 2, Ammo = 3 };
    // One drawn choice: weapon id, its skill's place (0 to 6), the level it gets, the card kind.
    struct WeaponSkillSelect {
        int ID = 0;
        int SkillIndex = 0;
        int Level = 0;
        ElementType elementType = ElementType::Skill;
        bool operator==(const WeaponSkillSelect&) const = default;
    };
    using Deck = std::vector<std::shared_ptr<WeaponAttInfo>>;

    static constexpr int kSkillCount = 7;  // 0 to 3 saved, 4 to 6 only in battle
    static constexpr int kSavedSkills = 4;
    static constexpr int kSavedSkillsBeforeExtras = 3;  // fewer entered: the extra skills may enter

    // Up to Num choices for the deck's sets. The trial weapon (0 or less for none) and the fourth
    // skills come first, for IdleBoss only; there the list may hold more than Num.
    static std::vector<WeaponSkillSelect> GetSkills(Type type, int Num, int TrailWeaponID, const Deck& deck);

    struct Buttons {
        bool Refresh = false;
        bool GetAll = false;
        bool GetAll2 = false;
    };
    // defenceRandom: the battle kind is DefenceRandom; roll: a uniform draw from [0, 10), asked only
    // where it matters.
    template <class Roll>
    static Buttons ButtonsFor(Type type, bool defenceRandom, Roll roll) {
        switch (type) {
            case Type::Normal:
                return {true, defenceRandom && roll() == kGetAllRoll, false};
            case Type::TurretInfinity:
                return {true, true, false};
            default:
                return {false, false, true};
        }
    }
    static constexpr int kGetAllRoll = 3;

    // The level step of a skill card on this kind of map.
    static int LevelStep(Type type) { return type == Type::IdleBoss || type == Type::TurretInfinity ? 2 : 1; }
};

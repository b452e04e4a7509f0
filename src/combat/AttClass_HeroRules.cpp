// The hero layer of the attribute holder: the deck heroes' skills turned into the hero bonus block.
#include <algorithm>

#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "data/DataTables.h"
#include "data/HeroData.h"
#include "data/HeroSkillData.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "data/WeaponGroupData.h"
#include "profile/PlayerDataSave.h"

namespace {

constexpr int BaseSkillLevel = 3;
constexpr int StarSkillLevelMax = 5;

// The CheckDefault of the run in progress: the type-1 deck-slot target reads the deck view with it.
bool gCheckDefault = false;

const PlayerDataSave::HeroInfo* SavedHero(int id) {
    // Null both when no save is loaded and when the player does not own the hero, so one test
    // covers the two cases.
    return PlayerDataSave::Save ? PlayerDataSave::Save->HeroInfos.Find(id) : nullptr;
}

// A weapon the player does not own (only a preset deck can hold one) counts rank 0.
int SavedWeaponRank(int id) {
    const PlayerDataSave::WeaponInfo* w =
        PlayerDataSave::Save ? PlayerDataSave::Save->WeaponInfos.Find(id) : nullptr;
    return w ? w->WeaponRank : 0;
}

// The value of a skill at level L; none when the row has no entry for that level.
bool LevelValue(const HeroSkillData& HSD, int L, size_t element, float& out) {
    // Levels count from 1, so level 3 reads entry 2. On failure out keeps its old value, which is
    // why the result has to be tested before out is used.
    if (L < 1 || size_t(L) > HSD.LevelValueList.size()) return false;
    out = HSD.LevelValueList[size_t(L - 1)][element];
    return true;
}

// Reads tempDeckInfo, not the saved deck that PlayerDataSave::CurrentDeck() returns; the deck
// conditions below are judged on this view.
const std::array<int, 3>& DeckWeapons() {
    return AttClass::tempDeckInfo.GetWeaponInDeck();
}

const std::array<int, 6>& DeckHeroes() {
    return AttClass::tempDeckInfo.GetHeroInDeck();
}

// Weapon type or damage type of the three deck weapons; -1 for an empty slot or an id without a row.
std::array<int, 3> DeckWeaponKinds(int WeaponData::*column) {
    std::array<int, 3> kinds{};
    const auto& W = DeckWeapons();
    for (size_t i = 0; i < 3; ++i) {
        const WeaponData* wd = W[i] >= 1 ? DataTables::GetWeaponData(W[i]) : nullptr;
        // The -1 takes part in the comparisons: {2, 5, -1} counts as all different, {2, 2, -1} as
        // neither same nor different, and three empty slots as all same.
        kinds[i] = wd ? wd->*column : -1;
    }
    return kinds;
}

bool AllSame(const std::array<int, 3>& t) {
    return t[0] == t[1] && t[1] == t[2];
}

bool AllDifferent(const std::array<int, 3>& t) {
    return t[0] != t[1] && t[1] != t[2] && t[0] != t[2];
}

bool InGroup(int groupId, int id) {
    const WeaponGroupData* g = DataTables::GetWeaponGroupData(groupId);
    // An unknown group has no members.
    return g && std::find(g->WeaponIDList.begin(), g->WeaponIDList.end(), id) != g->WeaponIDList.end();
}

// Condition 14: each of the three heroes named is in the deck (a value of 0 or below asks nothing).
bool HeroesInDeck(const HeroSkillData& HSD) {
    const auto& H = DeckHeroes();
    // The position in the deck does not matter, and with all three values at 0 or below the
    // condition holds for any deck.
    for (int c : {HSD.m_ConditionValue1, HSD.m_ConditionValue2, HSD.m_ConditionValue3})
        if (c > 0 && std::find(H.begin(), H.end(), c) == H.end()) return false;
    return true;
}

// Maps a skill type to the block member it feeds. Types 1, 2 and 9 have no entry because
// ApplySkill routes them to their own methods. The pointer aims into b, so it is good only while
// that block lives; null means the type adds nothing.
float* Scalar(HeroAttInfo& b, int type) {
    switch (type) {
        case 3:
            return &b.RepairTimeAdd;
        case 4:
            return &b.RepairHpAdd;
        case 5:
            return &b.AutoWeaponDamage;
        case 6:
            return &b.AutoWeaponCrit;
        case 7:
            return &b.AutoWeaponCritDamage;
        case 8:
            return &b.AutoWeaponSkillTimeAdd;
        case 10:
            return &b.ShotGunDistanceAdd;
        case 11:
            return &b.BombSkillDamageAdd;
        case 12:
            return &b.BombSkillCostReduce;
        case 13:
            return &b.BombSkillKillCDReduce;
        case 14:
            return &b.BombSkillDamageByHp;
        case 15:
            return &b.PosionAddBuffChance;
        case 16:
            return &b.PosionDamageByOverlapping;
        case 17:
            return &b.PosionBuffTimeAdd;
        case 18:
            return &b.IdleEnemyDamageAdd;
        case 19:
            return &b.RoadBlockHPAdd;
        case 20:
            return &b.GetSkillPointSpeedUp;
        case 21:
            return &b.DefaltSkillPoint;
        case 22:
            return &b.MaxSkillPoint;
        case 23:
            return &b.HitDropGold;
        case 24:
            return &b.PickMoreGold;
        case 25:
            return &b.DropBoxPercent;
        case 26:
            return &b.rareBoxPercent;
        case 27:
            return &b.HeadShotDamageAdd;
        case 28:
            return &b.AutoWeaponBurstLengthAdd;
        case 29:
            return &b.AutoShootTimeReduce;
        case 30:
            return &b.PosionAddBuffChance_HeavyArmor;
        default:
            return nullptr;
    }
}

// The targets of a per-weapon add, in order.
std::vector<int> Type1Targets(const HeroSkillData& HSD) {
    // Ids are collected without a check against the block; CountAttType1 drops those that have no
    // entry there. An id that appears twice in the list takes the add twice.
    std::vector<int> ids;
    switch (HSD.m_TypeValue1) {
        case -1:
            ids = WeaponData::WeaponIDs;
            break;
        case 0:
            ids.push_back(HSD.m_TypeValue2);
            break;
        case 1:
            if (const WeaponGroupData* g = DataTables::GetWeaponGroupData(HSD.m_TypeValue2))
                for (int id : g->WeaponIDList)
                    if (id > 0) ids.push_back(id);
            break;
        case 2: {
            const int slot = HSD.m_TypeValue2;
            if (slot < 0 || slot > 2) break;
            int id = 0;
            // A run with CheckDefault must hit the weapon in the deck view, while any other run
            // goes by the saved deck. With no saved deck id stays 0 and the skill gets no target.
            if (gCheckDefault) {
                id = DeckWeapons()[size_t(slot)];
            } else if (const PlayerDataSave::DeckInfo* deck = PlayerDataSave::CurrentDeck()) {
                id = deck->Deck_WeaponIds[size_t(slot)];
            }
            if (id >= 1) ids.push_back(id);
            break;
        }
        case 9:
            ids = WeaponData::WeaponIDs;
            // The only selection that reaches every turret as well as every weapon.
            for (const auto& [id, rows] : TurretData::TurretList) ids.push_back(id);
            break;
        default:
            break;
    }
    return ids;
}

void ApplySkill(const HeroSkillData& HSD, int L) {
    HeroAttInfo& block = *AttClass::heroAttInfo;
    switch (HSD.m_Type) {
        case 1: {
            WeaponAtt key;
            // A number that names no attribute drops the skill before any target is looked up.
            if (!weaponatt::FromInt(HSD.m_TypeValue3, key)) return;
            for (int id : Type1Targets(HSD)) AttClass::CountAttType1(key, id, HSD, L);
            return;
        }
        case 2:
            AttClass::AddHeroSkillBuff(HSD, L);
            return;
        case 9:
            AttClass::AddAllDamage(HSD, L);
            return;
        default: {
            // These types add their value whatever m_Condition holds; conditions are read only by
            // the three methods called above. A missing level leaves the scalar as it is.
            float* scalar = Scalar(block, HSD.m_Type);
            float v = 0;
            if (scalar && LevelValue(HSD, L, 0, v)) *scalar += v;
            return;
        }
    }
}

}  // namespace

// Creating and resetting are one operation, since the reset makes the block when there is none
// yet.
void AttClass::CreatHeroAttInfo(bool CheckDefault) {
    ResetHeroAttInfo(CheckDefault);
}

void AttClass::ResetHeroAttInfo(bool CheckDefault) {
    // An existing block is emptied in place, so other holders of the shared pointer see the
    // refilled values. Emptying comes first because the skills below only add: without it each
    // rebuild would stack on the last. It also drops the old buffs, along with their running
    // timers and stacks.
    if (heroAttInfo)
        heroAttInfo->Reset();
    else
        heroAttInfo = std::make_shared<HeroAttInfo>();
    Link();
    // Must be set before the first ApplySkill, as Type1Targets reads it from there.
    gCheckDefault = CheckDefault;

    const bool presetHeroes = tempDeckInfo.HeroDefaultFlag;
    const std::array<int, 6> H = DeckHeroes();
    for (size_t k = 0; k < H.size(); ++k) {
        if (H[k] <= 0) continue;
        const HeroData* hero = DataTables::GetHeroData(H[k]);
        if (!hero) continue;
        const PlayerDataSave::HeroInfo* saved = SavedHero(H[k]);
        // Six skill places per hero: 0 to 3 are the listed skills with their own levels, 4 is the
        // base skill at the fixed level, and 5 is the star skill, whose level follows the star
        // rank.
        for (int p = 0; p < 6; ++p) {
            int skillId = 0;
            int L = 0;
            if (p < 4) {
                if (size_t(p) >= hero->SkillList.size()) continue;
                skillId = hero->SkillList[size_t(p)];
                if (CheckDefault && presetHeroes) {
                    const auto& preset = tempDeckInfo.heroDefault_Maps[k];
                    // A hero without a preset entry, or a preset list too short for this place,
                    // gives level 0, and the skill is skipped below.
                    L = preset && size_t(p) < preset->SkillList.size() ? preset->SkillList[size_t(p)] : 0;
                } else {
                    // A preset hero the player does not own has no levels of its own.
                    L = saved ? saved->SkillLevelList[size_t(p)] : 0;
                }
            } else if (p == 4) {
                skillId = hero->m_BaseSkill;
                L = BaseSkillLevel;
            } else {
                // Preset heroes get no star skill, even in a run without CheckDefault, because
                // only the preset flag is tested here.
                if (presetHeroes || !saved || saved->StarRank < 1) continue;
                skillId = hero->m_StarSkill;
                // Star ranks above the cap keep the top level: rank 4 gives level 4, rank 7 gives
                // level 5.
                L = std::min(saved->StarRank, StarSkillLevelMax);
            }
            if (L < 1) continue;
            const HeroSkillData* HSD = DataTables::GetHeroSkillData(skillId);
            if (!HSD) continue;
            // Limit 1 confines a skill to deck places 0 to 2 and limit 2 to places 3 to 5; other
            // values work in both halves.
            if (k >= 3 && HSD->m_Limit == 1) continue;
            if (k <= 2 && HSD->m_Limit == 2) continue;
            ApplySkill(*HSD, L);
        }
    }
    // Cleared so the flag holds for this run alone. A return added between setting and clearing it
    // would leak the flag into later target lookups.
    gCheckDefault = false;
}

// Adds one skill's value to one attribute of one weapon or turret. m_Condition decides whether the
// value counts and what it is multiplied by; a condition number not handled here adds nothing. The
// condition looks at the deck, not at WeaponID, so every target of a skill gets the same add.
void AttClass::CountAttType1(WeaponAtt weaponAtt, int WeaponID, const HeroSkillData& HSD, int SkillLevel) {
    if (!heroAttInfo) return;
    float v = 0;
    if (!LevelValue(HSD, SkillLevel, 0, v)) return;
    // Only the block's attributes under weapon and turret ids take adds.
    auto outer = heroAttInfo->HeroAttDictionary.find(weaponAtt);
    if (outer == heroAttInfo->HeroAttDictionary.end()) return;
    auto inner = outer->second.find(WeaponID);
    if (inner == outer->second.end()) return;
    // A reference into the map, so each += below lands directly in the block.
    double& slot = inner->second;

    const auto& W = DeckWeapons();
    const int c1 = HSD.m_ConditionValue1, c2 = HSD.m_ConditionValue2, c3 = HSD.m_ConditionValue3;
    switch (HSD.m_Condition) {
        case 0:
            slot += double(v);
            break;
        case 1: {
            if (!DataTables::GetWeaponGroupData(c1)) break;
            int n = 0;
            for (int w : W)
                if (w > 0 && InGroup(c1, w)) ++n;
            // Scales with the deck: at v = 5, two of three deck weapons in group c1 add 10, and
            // none adds 0.
            slot += double(v * float(n));
            break;
        }
        case 2: {
            // r counts the weapons asked for, and each deck slot holding one of them takes one
            // off. With c1 = 9, c2 = 4, c3 = 0 and the deck {7, 9, 4}, r goes from 2 to 0 and the
            // value counts. With no weapon asked for, r starts at 0, so a deck matches
            // unconditionally.
            int r = int(c1 > 0) + int(c2 > 0) + int(c3 > 0);
            for (int w : W) {
                if (w < 1) continue;
                if (w == c1 || w == c2)
                    --r;
                else if (w == c3)
                    --r;
            }
            if (r == 0) slot += double(v);
            break;
        }
        case 7:
            // Here c1 is a deck slot, not a weapon id, hence the range test before it is used as
            // an index.
            if (c1 >= 0 && c1 <= 2) {
                const int rank = SavedWeaponRank(W[size_t(c1)]);
                if (rank > 0) slot += double(v * float(rank));
            }
            break;
        case 8:
            if (AllSame(DeckWeaponKinds(&WeaponData::m_WeaponType))) slot += double(v);
            break;
        case 9:
            if (AllDifferent(DeckWeaponKinds(&WeaponData::m_WeaponType))) slot += double(v);
            break;
        case 10: {
            // Scales with the lowest rank in the deck. Slot 0 sets the start even if its rank is
            // 0, whereas later empty slots are passed over: ranks 4 and 2 with slot 2 empty give m
            // = 2.
            int m = SavedWeaponRank(W[0]);
            for (size_t i = 1; i < 3; ++i)
                if (W[i] >= 1 && SavedWeaponRank(W[i]) < m) m = SavedWeaponRank(W[i]);
            slot += double(v * float(m));
            break;
        }
        case 11:
            if (AllSame(DeckWeaponKinds(&WeaponData::m_DamageType))) slot += double(v);
            break;
        case 12:
            if (AllDifferent(DeckWeaponKinds(&WeaponData::m_DamageType))) slot += double(v);
            break;
        case 14:
            if (HeroesInDeck(HSD)) slot += double(v);
            break;
        case 15:
            // Unlike condition 7, c1 is a weapon id here: the weapon must be in the deck, and its
            // rank multiplies the value.
            if (c1 >= 1 && std::find(W.begin(), W.end(), c1) != W.end()) {
                const int rank = SavedWeaponRank(c1);
                if (rank > 0) slot += double(v * float(rank));
            }
            break;
        default:
            break;
    }
}

// Turns the skill's up to three buff groups into fresh HeroSkillBuff objects. They start switched
// off; their own triggers turn them on later. Only skills with condition 0 bring buffs.
void AttClass::AddHeroSkillBuff(const HeroSkillData& HSD, int SkillLevel) {
    if (!heroAttInfo || HSD.m_Condition != 0 || !DataTables::HeroBuffTable) return;
    const auto& table = *DataTables::HeroBuffTable;
    auto row = [&](int group) -> std::shared_ptr<const HeroBuffData> {
        // The row key joins group and level: group 12 at level 3 is row 1203.
        auto it = table.find(group * 100 + SkillLevel);
        return it == table.end() ? nullptr : it->second;
    };
    auto b1 = row(HSD.m_TypeValue1);
    // The first group is required: without its row the second and third are not looked at. Those
    // two are optional, each on its own.
    if (!b1) return;
    auto& buffs = heroAttInfo->heroSkillBuffs;
    buffs.push_back(std::make_shared<HeroSkillBuff>(b1));
    if (auto b2 = row(HSD.m_TypeValue2)) buffs.push_back(std::make_shared<HeroSkillBuff>(b2));
    if (auto b3 = row(HSD.m_TypeValue3)) buffs.push_back(std::make_shared<HeroSkillBuff>(b3));
}

// Feeds AllDamageAdd, which has no entry in Scalar. The condition numbers are shared with
// CountAttType1, but only 0 and 14 are handled in both; a number unknown here adds nothing.
void AttClass::AddAllDamage(const HeroSkillData& HSD, int SkillLevel) {
    if (!heroAttInfo) return;
    HeroAttInfo& block = *heroAttInfo;
    float v = 0;
    if (!LevelValue(HSD, SkillLevel, 0, v)) return;
    const auto& W = DeckWeapons();
    const auto& H = DeckHeroes();
    const int c1 = HSD.m_ConditionValue1, c2 = HSD.m_ConditionValue2;
    // q is written only when the row exists, so the result has to be tested before q; otherwise
    // the quality of the previous slot would be compared again.
    auto weaponQuality = [](int id, int& q) {
        const WeaponData* wd = id > 0 ? DataTables::GetWeaponData(id) : nullptr;
        if (wd) q = wd->m_Quality;
        return wd != nullptr;
    };
    auto heroQuality = [](int id, int& q) {
        const HeroData* hd = id > 0 ? DataTables::GetHeroData(id) : nullptr;
        if (hd) q = hd->m_Quality;
        return hd != nullptr;
    };
    switch (HSD.m_Condition) {
        case 0:
            block.AllDamageAdd += v;
            break;
        case 3: {
            int n = 0, q = 0;
            // With c1 = 4 and weapon qualities 4, 4 and 3, n is 2 and the value counts twice.
            for (int w : W)
                if (weaponQuality(w, q) && q == c1) ++n;
            block.AllDamageAdd += v * float(n);
            break;
        }
        case 4: {
            int n = 0, q = 0;
            for (int h : H)
                if (heroQuality(h, q) && q == c1) ++n;
            block.AllDamageAdd += v * float(n);
            break;
        }
        case 5: {
            // Starts true and only a known weapon of another quality breaks it, so empty slots do
            // not spoil the match.
            bool all = true;
            int q = 0;
            for (int w : W)
                if (weaponQuality(w, q) && q != c1) all = false;
            if (all) block.AllDamageAdd += v;
            break;
        }
        case 6: {
            // c2 picks the half of the deck: 0 tests places 0 to 2, 1 tests places 3 to 5, and any
            // other value tests all six. Empty places are ignored as in condition 5.
            size_t from = 0, to = H.size();
            if (c2 == 0) to = 3;
            if (c2 == 1) from = 3;
            bool all = true;
            int q = 0;
            for (size_t k = from; k < to; ++k)
                if (heroQuality(H[k], q) && q != c1) all = false;
            if (all) block.AllDamageAdd += v;
            break;
        }
        case 13: {
            // The one condition with two values per level: element 0 goes to CutRoadblockHP and
            // element 1 to the damage. Both are read before either is added.
            float second = 0;
            if (!LevelValue(HSD, SkillLevel, 1, second)) break;
            block.CutRoadblockHP += v;
            block.AllDamageAdd += second;
            break;
        }
        case 14:
            if (HeroesInDeck(HSD)) block.AllDamageAdd += v;
            break;
        default:
            break;
    }
}

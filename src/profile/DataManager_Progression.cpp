/*
 * Changes the saved profile as heroes, weapons and turrets are gained, levelled, ranked and taught
 * skills, and as decks are filled. An upgrade finds the saved record and its table row, returns
 * false before anything has changed if a condition fails, and otherwise applies the change and
 * saves. Changes to hero strength also run RecountHeroBaseAtt, and some changes to a member of the
 * current deck rebuild the hero weapons. Free skill points are not stored: they are worked out
 * from rank, item levels and skill levels whenever they are needed.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/DataTables.h"
#include "data/Global.h"
#include "data/HeroData.h"
#include "data/HeroItemData.h"
#include "data/HeroLevelData.h"
#include "data/ItemData.h"
#include "data/RankInfoData.h"
#include "data/WeaponData.h"
#include "engine/core/Random.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/LootGrantSeam.h"
#include "profile/PlayerDataSave.h"
#include "profile/ProfileSeam.h"

namespace {
using SaveData = PlayerDataSave::SaveData;

// Dereferences Save without a test, so a profile must exist before anything that goes through here
// is called.
SaveData& P() {
    return *PlayerDataSave::Save;
}

void Report(Achievment::Type type, double amount) {
    Achievment::UpdateAchievment(type, -1, -1, -1, amount);
}

// A list indexed by quality that has no entry for it reads as missing.
template <class T>
const T* AtQuality(const std::vector<T>& list, int quality) {
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
    // Callers treat the null result as a refusal, so a quality without a price or card count
    // cannot be upgraded.
    if (quality < 0 || quality >= int(list.size())) return nullptr;
    return &list[size_t(quality)];
}

template <size_t N>
bool Holds(const std::array<int, N>& slots, int id) {
    return std::find(slots.begin(), slots.end(), id) != slots.end();
}

// Does nothing when there is no current deck or the hero is not in it.
void RefreshDeckForHero(int id, bool force) {
    if (const auto* deck = PlayerDataSave::CurrentDeck(); deck && Holds(deck->Deck_HeroIds, id))
        ProfileSeam::RebuildHeroWeapons(force);
}

void RefreshDeckForWeapon(int id, bool force) {
    if (const auto* deck = PlayerDataSave::CurrentDeck(); deck && Holds(deck->Deck_WeaponIds, id))
        ProfileSeam::RebuildHeroWeapons(force);
}

// Skill slot 1..4 of a skill id, or -1 outside it.
int SkillSlot(int SkillId) {
    // Skill 1203 gives slot 3, while 1200 and 1205 give -1. Slots count from 1, so callers
    // subtract one to index a level list.
    const int slot = SkillId % 100;
    return slot >= 1 && slot <= 4 ? slot : -1;
}

// Rank 1 gives no points and each further rank gives one, up to the cap. Rank 0 gives -1, so the
// result can be negative.
int RankPoints(int rank) {
    return std::min(rank - 1, Global::RankUpGetSkillPointMax);
}

// With 4 points from rank and levels 1, 0, 0, 1, the first slot uses 1 and the fourth uses 2,
// which leaves 1 free.
int PlainSkillPointsFree(int rank, const std::array<int, 4>& s) {
    return RankPoints(rank) - (s[0] + s[1] + s[2] + 2 * s[3]);
}

// Weapons and turrets share the rule: three levels, slot 4 costs two points.
bool RaisePlainSkill(std::array<int, 4>& levels, int rank, int SkillId) {
    const int slot = SkillSlot(SkillId);
    if (slot < 0) return false;
    int& level = levels[size_t(slot - 1)];
    if (level >= 3) return false;
    const int free = PlainSkillPointsFree(rank, levels);
    if (free < (slot == 4 ? 2 : 1)) return false;
    // Raising the level is itself the spending: the next count of free points is taken from the
    // levels, so no separate counter has to change.
    ++level;
    PlayerDataSave::SavePlayerData();
    return true;
}

// Checks everything before the cost is paid.
bool ForgetSkill(std::array<int, 4>& levels, int SkillId, bool CostFlag) {
    const int slot = SkillSlot(SkillId);
    if (slot < 0) return false;
    if (CostFlag && DataManager::GetNowDiamond() < Global::ForgetSkillCost) return false;
    int& level = levels[size_t(slot - 1)];
    if (level <= 0) return false;
    if (CostFlag) DataManager::ChangeDiamondNum(-Global::ForgetSkillCost, false);
    // Zeroing the level gives back all its points at once, because free points are computed from
    // the levels. The diamond cost is the same whatever the level was.
    level = 0;
    PlayerDataSave::SavePlayerData();
    return true;
}

// Puts id into a slot while keeping it at most once in the deck. With slots 5, 7, 0, placing 7 at
// index 0 swaps the two and gives 7, 5, 0; placing 7 at index 2 is refused because that slot is
// empty; placing 9 at index 1 replaces 7. Refusals return before anything is written or saved.
template <size_t N>
void SetDeckSlot(std::array<int, N>& slots, int id, int index) {
    if (index < 0 || index >= int(N)) return;
    for (size_t i = 0; i < N; ++i) {
        if (slots[i] != id) continue;
        if (int(i) == index) return;
        const int target = slots[size_t(index)];
        if (target == 0 || target == -1) return;  // a member moves only by swapping with another
        // The displaced member takes the old place of id here, and the line after the loop
        // completes the swap.
        slots[i] = target;
    }
    slots[size_t(index)] = id;
    PlayerDataSave::SavePlayerData();
}
}  // namespace

// --- Records ---

PlayerDataSave::HeroInfo DataManager::CreatNewHeroInfo(int id) const {
    return PlayerDataSave::HeroInfo(id);
}

PlayerDataSave::WeaponInfo DataManager::CreatNewWeaponInfo(int id) const {
    return PlayerDataSave::WeaponInfo(id);
}

PlayerDataSave::HeroInfo* DataManager::GetHeroInfo(int id) {
    return P().HeroInfos.Find(id);
}

PlayerDataSave::WeaponInfo* DataManager::GetWeaponInfo(int id) {
    return P().WeaponInfos.Find(id);
}

PlayerDataSave::TurretInfo* DataManager::GetTurretInfo(int id) {
    return P().TurretInfos.Find(id);
}

// --- Cards and equipment ---

void DataManager::GetHeroCard(int id) {
    // A negative id asks for a random hero. Id 0 is looked up as it stands, unlike in
    // GetWeaponCard, where 0 also means random.
    if (id < 0 && !HeroData::HeroIDs.empty())
        id = HeroData::HeroIDs[size_t(engine::Random::Range(0, int(HeroData::HeroIDs.size())))];
    PlayerDataSave::HeroInfo* hero = GetHeroInfo(id);
    if (!hero) return;  // only ids outside the tables lack a record
    ++hero->CardNum;
    Report(Achievment::Type::HeroCardNum, 1);
    // Only the first card unlocks the hero and queues its id as new. Later cards just raise
    // CardNum, which HeroRankUp compares with its requirement.
    if (hero->CardNum == 1) {
        hero->HeroLevel = 1;
        hero->HeroRank = 1;
        LootGrantSeam::NewHeroID.push_back(id);
        Report(Achievment::Type::UnlockHeroNum, 1);
    }
    RecountHeroBaseAtt();
    PlayerDataSave::SavePlayerData();
}

void DataManager::GetWeaponCard(int id) {
    if (id <= 0 && !WeaponData::WeaponIDs.empty())
        id = WeaponData::WeaponIDs[size_t(engine::Random::Range(0, int(WeaponData::WeaponIDs.size())))];
    PlayerDataSave::WeaponInfo* weapon = GetWeaponInfo(id);
    if (!weapon) return;
    ++weapon->CardNum;
    Report(Achievment::Type::WeaponCardNum, 1);
    if (weapon->CardNum == 1) {
        weapon->WeaponRank = 1;
        LootGrantSeam::NewWeaponID.push_back(id);
        Report(Achievment::Type::UnlockWeaponNum, 1);
    }
    PlayerDataSave::SavePlayerData();
}

// The size of the id selects its format. Up to 99 means a random hero and slot; 302 means hero 3,
// slot index 1, with a rolled mark; 120345 means hero 12, slot index 2, with mark 45. The values
// 9999 and 10000 match no branch and grant nothing.
void DataManager::GetHeroItem(int id) {
    if (id <= 99) {
        if (!HeroData::HeroIDs.empty()) {
            const int hero =
                HeroData::HeroIDs[size_t(engine::Random::Range(0, int(HeroData::HeroIDs.size())))];
            const int slot = engine::Random::Range(0, 4);
            SetNewHeroItemInfo(hero, slot);
        }
    } else if (id <= 9998) {
        SetNewHeroItemInfo(id / 100, id % 10 - 1);
    } else if (id >= 10001) {
        GetNewHeroItem(id / 10000, (id % 1000) / 100 - 1, id % 100);
    }
    RecountHeroBaseAtt();
    PlayerDataSave::SavePlayerData();
}

void DataManager::SetNewHeroItemInfo(int Hid, int Eindex) {
    GetNewHeroItem(Hid, Eindex, CreatNewHeroItemInfo(0));
}

void DataManager::SetNewHeroItemInfo(int Hid, int Eindex, int Mark) {
    GetNewHeroItem(Hid, Eindex, Mark);
}

void DataManager::GetNewHeroItem(int Hid, int Eindex, int Mark) {
    PlayerDataSave::HeroInfo* hero = GetHeroInfo(Hid);
    // A reward value naming slot 0 of a slot digit (e.g. 300) or a hero outside the tables grants nothing.
    if (!hero || Eindex < 0 || Eindex > 3) return;
    Report(Achievment::Type::HeroItemCardNum, 1);
    const size_t slot = size_t(Eindex);
    // A sum of 0 means the slot is still empty, so this test must run before the mark is added.
    // Later pieces keep the level already reached.
    if (hero->ItemNumList[slot] == 0) hero->ItemLevelList[slot] = 1;
    // ItemNumList adds up the marks of all pieces received, while ItemPointList keeps the best
    // single one. Marks 40 and then 25 leave 65 and 40.
    hero->ItemNumList[slot] += Mark;
    if (hero->ItemPointList[slot] < Mark) hero->ItemPointList[slot] = Mark;
}

// Rolls a quality first and then a mark within that quality's range. ChanceIndex is clamped to
// 0..4, so a value outside it uses the nearest row.
int DataManager::CreatNewHeroItemInfo(int ChanceIndex) {
    const auto& w = HeroItemQualityChances.at(size_t(std::clamp(ChanceIndex, 0, 4)));
    int top = 0;
    for (int weight : w)
        if (weight > 0) {
            top = weight;
            break;
        }
    // The weights work as falling thresholds, not as separate shares: the scan from quality 3 down
    // takes the first one above the roll. With weights 100, 40, 10, 0, a roll of 5 gives quality
    // 2, 25 gives 1 and 60 gives 0. The first positive weight is the upper bound, so leading zeros
    // rule out the lowest qualities.
    const int a = engine::Random::Range(0, top);
    int q = 0;
    for (int j = 3; j >= 0; --j)
        if (a < w[size_t(j)]) {
            q = j;
            break;
        }
    const int lo = HeroItemQualityMarks[size_t(q)][0];
    const int hi = HeroItemQualityMarks[size_t(q)][1];
    const int n = hi - lo;
    const int d = engine::Random::Range(0, n * n);
    // Finds the square root of d, rounded up, which makes high marks rarer than low ones. For a
    // range 10 wide, d = 0 gives the top mark, d = 50 gives k = 8, and 82 to 99 all give k = 10,
    // the bottom mark.
    int k = 0;
    while (k * k < d) ++k;
    return hi - k;
}

int DataManager::GetHeroItemQuality(int k) {
    // Both ends of a range belong to it. A mark that fits no range reads as quality 0.
    for (size_t q = 0; q < HeroItemQualityMarks.size(); ++q)
        if (k >= HeroItemQualityMarks[q][0] && k <= HeroItemQualityMarks[q][1]) return int(q);
    return 0;
}

bool DataManager::HeroItemLevelup(int EquipID) {
    const HeroItemData* row = DataTables::GetHeroItemData(EquipID);
    if (!row) return false;
    PlayerDataSave::HeroInfo* hero = GetHeroInfo(row->m_UserID);
    // The last digit of EquipID is the slot counted from 1. The hero comes from the table row, not
    // from the id.
    const int slot = EquipID % 10 - 1;
    if (!hero || slot < 0 || slot > 3) return false;
    // Level L pays the price in row L - 1. Level 10 is the last that can rise, so a piece can
    // reach 11, where GetHeroSkillPointMax_Equip gives its second point.
    const int L = hero->ItemLevelList[size_t(slot)];
    // An empty slot has no piece to level (and no price row before level 1).
    if (L < 1 || L > 10 || L - 1 >= int(row->AddAttList.size())) return false;
    // The coins must cover the whole price; the spend is the price in whole coins.
    const double cost = double(row->AddAttList[size_t(L - 1)].GoldCost);
    // The negated comparison also refuses a cost that is not a number. A cost of 99.5 needs 100
    // coins but takes 99.
    if (!(double(GetItemNum(Global::EquipCoinItemID)) >= cost)) return false;
    const int price = int(cost);
    hero->ItemLevelList[size_t(slot)] = L + 1;
    Report(Achievment::Type::HeroItemMaxLevel, L + 1);
    ChangeItemNum(Global::EquipCoinItemID, -price, true);
    RecountHeroBaseAtt();
    PlayerDataSave::SavePlayerData();
    return true;
}

// --- Levels and ranks ---

double DataManager::HeroUpgradeGoldPrice(double base) {
    const float r = float(ProfileSeam::Tech(ProfileSeam::TechAtt::ReduceHeroUpgradeGoldPercent));
    // The discount stops at half price and the result at 1 gold. For a base of 1000, a reduction
    // of 30 gives about 700, and one of 70 gives 500.
    const float factor = std::max((100.0f - r) / 100.0f, 0.5f);
    return std::max(base * double(factor), 1.0);
}

// Performs one level step without recounting or saving, so that HeroLevelup_Press can take several
// steps and do both once. A caller must do both after a success.
bool DataManager::HeroLevelUp_Try(int id) {
    PlayerDataSave::HeroInfo* hero = GetHeroInfo(id);
    const HeroData* data = DataTables::GetHeroData(id);
    if (!hero || !data) return false;
    const int L = hero->HeroLevel;
    const HeroLevelData* row = DataTables::GetHeroLevelData(L);
    // The price is in the row of the current level, but the next level's row must exist too; its
    // absence marks the highest level.
    if (!row || !DataTables::GetHeroLevelData(L + 1)) return false;
    const double* base = AtQuality(row->GoldCostList, data->m_Quality);
    if (!base) return false;
    const double price = HeroUpgradeGoldPrice(*base);
    if (GetNowGold() < price) return false;
    hero->HeroLevel = L + 1;
    Report(Achievment::Type::HighestHeroLevel, L + 1);
    ChangeGoldNum(-price, false);
    return true;
}

bool DataManager::HeroLevelup(int id) {
    if (!HeroLevelUp_Try(id)) return false;
    RecountHeroBaseAtt();
    PlayerDataSave::SavePlayerData();
    return true;
}

// Takes up to three levels in one call. The result depends on the first step alone, so running out
// of gold after one or two levels still counts as success and is saved.
bool DataManager::HeroLevelup_Press(int id) {
    if (!HeroLevelUp_Try(id)) return false;
    if (HeroLevelUp_Try(id)) (void)HeroLevelUp_Try(id);  // the third press may be refused
    RecountHeroBaseAtt();
    PlayerDataSave::SavePlayerData();
    return true;
}

bool DataManager::HeroStarRankUp(int id) {
    PlayerDataSave::HeroInfo* hero = GetHeroInfo(id);
    const HeroData* data = DataTables::GetHeroData(id);
    if (!hero || !data) return false;
    const int S = hero->StarRank + 1;
    const RankInfoData* row = DataTables::GetRankInfoData(S);
    // A first entry of zero or less marks the whole row as having no star rank, whatever the
    // hero's own quality has in the list.
    if (!row || row->StarGoldList_Hero.empty() || !(row->StarGoldList_Hero[0] > 0)) return false;
    const double* base = AtQuality(row->StarGoldList_Hero, data->m_Quality);
    if (!base) return false;
    const double price = HeroUpgradeGoldPrice(*base);
    if (GetNowGold() < price) return false;
    hero->StarRank = S;
    ChangeGoldNum(-price, false);
    PlayerDataSave::SavePlayerData();
    RecountHeroBaseAtt();
    // The rebuild comes after the recount, so the new star rank is already in the base attributes.
    RefreshDeckForHero(id, true);
    return true;
}

bool DataManager::HeroRankUp(int id) {
    PlayerDataSave::HeroInfo* hero = GetHeroInfo(id);
    const HeroData* data = DataTables::GetHeroData(id);
    if (!hero || !data) return false;
    const int R = hero->HeroRank + 1;
    const RankInfoData* row = DataTables::GetRankInfoData(R);
    if (!row) return false;
    const int* need = AtQuality(row->CardNumList_Hero, data->m_Quality);
    // Cards are compared but not spent. The requirement is therefore a total: if two ranks ask for
    // 10 and 30, a hero with 30 cards can take both.
    if (!need || hero->CardNum < *need) return false;
    hero->HeroRank = R;
    Report(Achievment::Type::HeroMaxRank, R);
    RecountHeroBaseAtt();
    PlayerDataSave::SavePlayerData();
    return true;
}

bool DataManager::WeaponRankUp(int id) {
    PlayerDataSave::WeaponInfo* weapon = GetWeaponInfo(id);
    const WeaponData* data = DataTables::GetWeaponData(id);
    if (!weapon || !data) return false;
    const int R = weapon->WeaponRank + 1;
    const RankInfoData* row = DataTables::GetRankInfoData(R);
    if (!row) return false;
    const int* need = AtQuality(row->CardNumList_Weapon, data->m_Quality);
    if (!need || weapon->CardNum < *need) return false;
    weapon->WeaponRank = R;
    Report(Achievment::Type::WeaponMaxRank, R);
    PlayerDataSave::SavePlayerData();
    RefreshDeckForWeapon(id, false);
    return true;
}

bool DataManager::TurretRankUp(int id) {
    PlayerDataSave::TurretInfo* turret = GetTurretInfo(id);
    if (!turret) return false;
    const int R = turret->Rank + 1;
    const RankInfoData* row = DataTables::GetRankInfoData(R);
    if (!row) return false;
    if (GetItemNum(Global::TurretUpgradeItemID) < row->m_TurretRank_Cost) return false;
    if (P().TeamLevel < row->m_TurretRank_TeamLevel) return false;
    // Payment waits until both the item count and the team level have passed, since a later
    // refusal would lose the items.
    ChangeItemNum(Global::TurretUpgradeItemID, -row->m_TurretRank_Cost, false);
    turret->Rank = R;
    Report(Achievment::Type::TurretMaxRank, R);
    PlayerDataSave::SavePlayerData();
    return true;
}

int DataManager::GetTurretLevelLimit(int Rank) {
    // Ranks 1 to 3 share the limit 3; from rank 4 on the limit equals the rank.
    return Rank < 4 ? 3 : Rank;
}

// --- Skills ---

int DataManager::GetHeroSkillPointCanUse(int id) {
    const PlayerDataSave::HeroInfo* hero = GetHeroInfo(id);
    if (!hero) return 0;
    int used = 0;
    // Only levels up to 3 are charged to rank points. Anything above that is charged to equipment
    // points in GetHeroSkillPointCanUse_Equip.
    for (size_t i = 0; i < 4; ++i) used += (i == 3 ? 2 : 1) * std::min(hero->SkillLevelList[i], 3);
    return std::max(0, RankPoints(hero->HeroRank) - used);
}

int DataManager::GetHeroSkillPointMax_Equip(int id) {
    const PlayerDataSave::HeroInfo* hero = GetHeroInfo(id);
    if (!hero) return 0;
    int points = 0;
    // Item levels 11, 6, 5 and 0 give 2 + 1 + 0 + 0 = 3 points.
    for (int level : hero->ItemLevelList) points += level > 10 ? 2 : level > 5 ? 1 : 0;
    return points;
}

// Equipment points left after paying for skill levels above 3 and for any shortfall in rank
// points. With 4 rank points, 2 equipment points and skill levels 3, 2, 0, 0, the rank side ends
// at -1, so 1 equipment point remains.
int DataManager::GetHeroSkillPointCanUse_Equip(int id) {
    const PlayerDataSave::HeroInfo* hero = GetHeroInfo(id);
    if (!hero) return 0;
    int E = GetHeroSkillPointMax_Equip(id);
    int R = RankPoints(hero->HeroRank);
    for (size_t i = 0; i < 4; ++i) {
        const int w = i == 3 ? 2 : 1;
        const int s = hero->SkillLevelList[i];
        if (s > 3) {
            E -= w * (s - 3);
            R -= 3 * w;
        } else {
            R -= w * s;
        }
    }
    return E + std::min(R, 0);
}

bool DataManager::HeroSkillLevelUp(int HeroId, int SkillId) {
    PlayerDataSave::HeroInfo* hero = GetHeroInfo(HeroId);
    const int slot = SkillSlot(SkillId);
    if (!hero || slot < 0) return false;
    // Levels 4 and 5 open only when at least one item gives a skill point.
    const int cap = GetHeroSkillPointMax_Equip(HeroId) == 0 ? 3 : 5;
    int& level = hero->SkillLevelList[size_t(slot - 1)];
    if (level >= cap) return false;
    // The two parts add up to all points earned minus all points spent: a rank shortfall is cut to
    // 0 in the first and subtracted in the second. Changing one of them alone would break this
    // sum.
    const int free = GetHeroSkillPointCanUse(HeroId) + GetHeroSkillPointCanUse_Equip(HeroId);
    // Nothing rose without the points: refused, so no save and no rebuild report success.
    if (free < (slot == 4 ? 2 : 1)) return false;
    ++level;
    PlayerDataSave::SavePlayerData();
    RecountHeroBaseAtt();
    RefreshDeckForHero(HeroId, true);
    return true;
}

int DataManager::GetWeaponSkillPointCanUse(int id) {
    const PlayerDataSave::WeaponInfo* weapon = GetWeaponInfo(id);
    return weapon ? PlainSkillPointsFree(weapon->WeaponRank, weapon->SkillLevelList) : 0;
}

int DataManager::GetTurretSkillPointCanUse(int id) {
    const PlayerDataSave::TurretInfo* turret = GetTurretInfo(id);
    return turret ? PlainSkillPointsFree(turret->Rank, turret->SkillLevelList) : 0;
}

bool DataManager::WeaponSkillLevelUp(int WeaponId, int SkillId) {
    PlayerDataSave::WeaponInfo* weapon = GetWeaponInfo(WeaponId);
    if (!weapon || !RaisePlainSkill(weapon->SkillLevelList, weapon->WeaponRank, SkillId)) return false;
    // RaisePlainSkill has already saved, so only the rebuild is left.
    RefreshDeckForWeapon(WeaponId, true);
    return true;
}

bool DataManager::TurretSkillLevelUp(int TurretId, int SkillId) {
    PlayerDataSave::TurretInfo* turret = GetTurretInfo(TurretId);
    return turret && RaisePlainSkill(turret->SkillLevelList, turret->Rank, SkillId);
}

bool DataManager::HeroForgetSkill(int HeroId, int SkillId, bool CostFlag) {
    PlayerDataSave::HeroInfo* hero = GetHeroInfo(HeroId);
    if (!hero || !ForgetSkill(hero->SkillLevelList, SkillId, CostFlag)) return false;
    // The skill is already cleared, paid for and saved here, so the recount and the rebuild work
    // with level 0.
    RecountHeroBaseAtt();
    RefreshDeckForHero(HeroId, true);
    return true;
}

bool DataManager::WeaponForgetSkill(int WeaponId, int SkillId, bool CostFlag) {
    PlayerDataSave::WeaponInfo* weapon = GetWeaponInfo(WeaponId);
    if (!weapon || !ForgetSkill(weapon->SkillLevelList, SkillId, CostFlag)) return false;
    RefreshDeckForWeapon(WeaponId, true);
    return true;
}

bool DataManager::TurretForgetSkill(int TurretId, int SkillId, bool CostFlag) {
    PlayerDataSave::TurretInfo* turret = GetTurretInfo(TurretId);
    return turret && ForgetSkill(turret->SkillLevelList, SkillId, CostFlag);
}

// --- Decks ---

void DataManager::SetDeckIndex(int k) {
    // An index outside the list leaves the current choice as it was. Nothing is saved here.
    if (k >= 0 && k < int(P().deckInfos.size())) P().DeckIndex = k;
}

void DataManager::SetDeckHeroID(int id, int index) {
    if (!DataTables::GetHeroData(id) || index < 0) return;
    auto& decks = P().deckInfos;
    // DeckIndex is part of the saved data, so it is checked again here before it is used as an
    // index.
    if (P().DeckIndex < 0 || P().DeckIndex >= int(decks.size())) return;
    SetDeckSlot(decks[size_t(P().DeckIndex)].Deck_HeroIds, id, index);
}

void DataManager::SetDeckWeaponID(int id, int index) {
    if (!DataTables::GetWeaponData(id) || index < 0) return;
    auto& decks = P().deckInfos;
    if (P().DeckIndex < 0 || P().DeckIndex >= int(decks.size())) return;
    SetDeckSlot(decks[size_t(P().DeckIndex)].Deck_WeaponIds, id, index);
}

void DataManager::IdleMapIDAdd10() {
    IdleMapID(IdleMapID() + 10);
    PlayerDataSave::SavePlayerData();
}

/*
 * Reads and changes the profile's balances, items, chests, map progress, team values and spirit. A
 * change is bounded first, then stored, then saved where the call asks for it or the setter does
 * so itself, and last shown through the ProfileSeam hooks. Several setters save at once, so
 * related fields must be written before them to land in the same save. Spirit has no ticking
 * timer: points are worked out from a stored start time when GetSpiritTime or ChangeSpirit runs.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/DataTables.h"
#include "data/Global.h"
#include "data/IdleMapData.h"
#include "data/ItemData.h"
#include "data/SettingLog.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/LootManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/ProfileSeam.h"
#include "profile/WebTime.h"

namespace {
// Dereferences without a check: a profile must be loaded before any operation that uses it.
PlayerDataSave::SaveData& P() {
    return *PlayerDataSave::Save;
}
constexpr int GrowLimit = 99998;
constexpr int DiamondGainMax = 10000;
}  // namespace

int64_t DataManager::NowTimeStamp() {
    return WebTime::active ? WebTime::active->GetNowTimeStamp() : 0;
}

// --- Balances ---

void DataManager::PlayerNowGold(double v) {
    // A plain store, with no floor, save or display refresh; ChangeGoldNum does those.
    P().Gold = v;
}
void DataManager::PlayerNowDiamond(int v) {
    P().Diamond = v;
}
void DataManager::PlayerNowDiamondRed(int v) {
    P().DiamondRed = v;
}

double DataManager::GetNowGold() {
    return P().Gold;
}

void DataManager::ChangeGoldNum(double k, bool SaveFlag) {
    P().Gold += k;
    // Only gains are reported, so spending never lowers the gold record.
    if (k > 0) Achievment::UpdateAchievment(Achievment::Type::GetGold, -1, -1, -1, k);
    // The negated test also catches NaN, which a plain "below 0" would let through and store.
    if (!(P().Gold >= 0)) P().Gold = 0;
    if (SaveFlag) PlayerDataSave::SavePlayerData();
    ProfileSeam::Call(ProfileSeam::ShowGold);
}

int DataManager::GetNowDiamond() {
    return P().Diamond;
}

namespace {
// Summed in 64 bits: a spend of INT_MIN or a large balance must not wrap.
int ChangeDiamondBalance(int have, int k) {
    // Only the gain is capped, not the balance or a spend: 500 plus 20000 gives 10500, while 500
    // minus 800 ends at 0.
    const int64_t next = int64_t(have) + std::min(k, DiamondGainMax);
    return int(std::clamp<int64_t>(next, 0, std::numeric_limits<int>::max()));
}
}  // namespace

void DataManager::ChangeDiamondNum(int k, bool SaveFlag) {
    P().Diamond = ChangeDiamondBalance(P().Diamond, k);
    if (SaveFlag) PlayerDataSave::SavePlayerData();
    ProfileSeam::Call(ProfileSeam::ShowGem);
}

int DataManager::GetNowDiamondRed() {
    return P().DiamondRed;
}

void DataManager::ChangeDiamondRedNum(int k, bool SaveFlag) {
    P().DiamondRed = ChangeDiamondBalance(P().DiamondRed, k);
    if (SaveFlag) PlayerDataSave::SavePlayerData();
    ProfileSeam::Call(ProfileSeam::ShowGemRed);
}

int DataManager::GetNowTechPoint(int PointType) {
    if (PointType < 0 || PointType >= int(P().TechPoint.size())) return 0;
    return P().TechPoint[size_t(PointType)];
}

void DataManager::ChangeTechPointNum(int PointType, int k, bool SaveFlag) {
    if (PointType < 0 || PointType >= int(P().TechPoint.size())) return;
    int& points = P().TechPoint[size_t(PointType)];
    points = int(std::clamp<int64_t>(int64_t(points) + k, 0, std::numeric_limits<int>::max()));
    if (SaveFlag) PlayerDataSave::SavePlayerData();
}

int DataManager::GetItemNum(int id) {
    const int* n = P().ItemNums.Find(id);
    return n ? *n : 0;
}

void DataManager::ChangeItemNum(int id, int n, bool needSave) {
    const ItemData* row = DataTables::GetItemData(id);
    if (!row) return;
    const int max = row->m_MaxNum;
    const int have = GetItemNum(id);
    // A gain at the item's own maximum ends here, with nothing stored or saved.
    if (n > 0 && max > 0 && have >= max) return;
    int64_t c = int64_t(have) + n;
    if (c < 0) {
        c = 0;
    } else if (max > 0 && c >= max) {
        // Only a gain is cut to the maximum. A stock already above it can still be spent down: 12
        // held with a maximum of 10, less 1, gives 11.
        if (n > 0) c = max;
    } else if (c >= Global::ItemNumMax) {
        // Reached when the item's own maximum did not apply; the general limit itself is never
        // stored, and the player is told.
        c = Global::ItemNumMax - 1;
        ProfileSeam::Toast(1000037);
    }
    P().ItemNums[id] = int(c);
    if (needSave) PlayerDataSave::SavePlayerData();
}

// --- Chests and gift codes ---

std::vector<int>& DataManager::GetChestList() {
    return P().ChestIDs;
}

int DataManager::GetChestID(int k) {
    // Bounds-checked access: a bad index throws std::out_of_range, and a negative one does too, as
    // it turns into a huge size_t.
    return P().ChestIDs.at(size_t(k));
}

void DataManager::RemoveChestFromList(int Index) {
    auto& list = P().ChestIDs;
    if (Index < 0 || Index >= int(list.size())) {
        SettingLog::Log("PlayerDataSave.ChestIDs doesn't has index = " + std::to_string(Index));
        return;
    }
    list.erase(list.begin() + Index);
    PlayerDataSave::SavePlayerData();
}

void DataManager::GetNewChest(int ChestID, bool needSave) {
    auto& list = P().ChestIDs;
    // Capacity is tested before the id, so a full list shows the notice even for an unknown chest;
    // with room left, an unknown id is dropped silently.
    if (int(list.size()) >= Global::LootChestMax) {
        ProfileSeam::Toast(1000010);
        return;
    }
    if (!DataTables::GetChestData(ChestID)) return;
    list.push_back(ChestID);
    if (needSave) PlayerDataSave::SavePlayerData();
    ProfileSeam::Call(ProfileSeam::RefreshChestButton);
}

std::vector<int>& DataManager::GetGiftCodeBeUsedList() {
    return P().GiftCodeBeUsed;
}

int DataManager::GetGiftCodeBeUsedID(int k) {
    return P().GiftCodeBeUsed.at(size_t(k));
}

void DataManager::GetItemByGiftCode(int GiftCodeID) {
    P().GiftCodeBeUsed.push_back(GiftCodeID);
    PlayerDataSave::SavePlayerData();
}

int DataManager::ClearTopGift() {
    return P().TopLevelGift;
}

void DataManager::ClearTopGift(int value) {
    if (value < 0 || value > Global::IdleIDMax / 100) return;
    P().TopLevelGift = value;
    PlayerDataSave::SavePlayerData();
}

// --- Idle map, team and offline gold ---

int DataManager::IdleMapID() {
    // The profile holds the map id less a fixed offset. Reading adds it and the setter subtracts
    // it, so the two must change together. With an offset of 3, map 21 is stored as 18.
    return P().IdleMapID + PlayerDataSave::IdleIDFix;
}

void DataManager::IdleMapID(int value) {
    if (value > GrowLimit || value <= IdleMapID()) return;
    P().IdleMapID = value - PlayerDataSave::IdleIDFix;
    // Boss tries and kills belong to one map, so they restart with it. These and the record are
    // updated before the save, which then holds them all.
    P().BossFightTimes = 0;
    P().IdleMapKillNum = 0;
    Achievment::UpdateAchievment(Achievment::Type::IdleMapIndex, -1, -1, -1, value);
    PlayerDataSave::SavePlayerData();
}

int DataManager::IdleMapKillNum() {
    return P().IdleMapKillNum;
}

void DataManager::IdleMapKillNum(int value) {
    if (value < 0) return;
    // The battle's idle map when it runs one, else the table row of the profile's idle map;
    // before any idle map has a row there is no kill need to hold the count to.
    const IdleMapData* map = ProfileSeam::CurrentIdleMap();
    if (!map) map = DataTables::GetIdleMapData(IdleMapID());
    // Caps the count at the map's need: 53 kills against 50 store 50. Smaller values than the
    // present one are accepted, so the count can also be lowered.
    if (map) value = std::min(value, map->m_KillNumMax);
    P().IdleMapKillNum = value;
    PlayerDataSave::SavePlayerData();
}

int DataManager::BossFightTimes() {
    return P().BossFightTimes;
}

void DataManager::BossFightTimes(int value) {
    if (value > GrowLimit || value <= P().BossFightTimes) return;
    P().BossFightTimes = value;
    PlayerDataSave::SavePlayerData();
}

double DataManager::OfflineGoldCanGet() {
    return P().OfflineGold;
}

void DataManager::OfflineGoldCanGet(double value) {
    // Written as a negation so that NaN is refused along with negative amounts.
    if (!(value >= 0)) return;
    P().OfflineGold = value;
    PlayerDataSave::SavePlayerData();
}

int DataManager::TeamLevel() {
    return P().TeamLevel;
}

void DataManager::TeamLevel(int value) {
    if (value > GrowLimit || value <= P().TeamLevel) return;
    P().TeamLevel = value;
    LootManager::CreatUnlockList();  // the team level gates what loot may drop
    PlayerDataSave::SavePlayerData();
}

int DataManager::TeamExpNow() {
    return P().TeamExpNow;
}
void DataManager::TeamExpNow(int value) {
    P().TeamExpNow = value;
}
int DataManager::TeamExpAdditional() {
    return P().TeamExpAdditional;
}
void DataManager::TeamExpAdditional(int value) {
    P().TeamExpAdditional = value;
}

// --- Spirit ---

int DataManager::Spirit() {
    return P().SpiritNow;
}

void DataManager::Spirit(int value) {
    // SpiritLimit bounds what can be held, while SpiritMax is where regeneration stops.
    P().SpiritNow = std::clamp(value, 0, Global::SpiritLimit);
    PlayerDataSave::SavePlayerData();
}

int64_t DataManager::GetSpiritTime() {
    if (Spirit() >= Global::SpiritMax) return 0;
    const int64_t now = NowTimeStamp();
    bool added = false;
    // Whole intervals only, so the part already waited carries into the next point.
    while (now - P().GetSpiritStartTime > Global::GetSpiritTimeMax) {
        // The clock moves before the point is added, because the Spirit setter saves; the other
        // order would save a point whose time could be counted again after a reload. With an
        // interval of 600, a start of 1000 and now at 2300, two points are added and the start
        // becomes 2200.
        P().GetSpiritStartTime += Global::GetSpiritTimeMax;
        Spirit(Spirit() + 1);
        added = true;
        if (Spirit() >= Global::SpiritMax) {
            Spirit(Global::SpiritMax);
            break;
        }
    }
    if (added) PlayerDataSave::SavePlayerData();
    return Spirit() >= Global::SpiritMax ? 0 : P().GetSpiritStartTime;
}

int64_t DataManager::BuytSpiritTime() {
    return P().BuytSpiritTime;
}

void DataManager::BuytSpiritTime(int64_t value) {
    if (value < P().BuytSpiritTime) return;
    P().BuytSpiritTime = value;
}

int DataManager::GetSpiritByAdTimer() {
    const int64_t since = NowTimeStamp() - P().BuytSpiritTime;
    if (since >= Global::BuySpiritAD_CD) return 0;
    return int(since + 1);
}

void DataManager::GetSpiritByAd() {
    if (GetSpiritByAdTimer() > 0) return;
    // Stamped before the grant, so the save made by the grant also holds the new cooldown start.
    BuytSpiritTime(NowTimeStamp());
    ChangeSpirit(Global::BuySpiritAD_GetSpirit, true);
}

void DataManager::ChangeSpirit(int k, bool NeedSave) {
    // Runs the regeneration first, so points already earned are added before k is applied. Zero
    // normally means spirit stood at the ceiling.
    const int64_t t = GetSpiritTime();
    const int64_t now = NowTimeStamp();
    const auto restartClock = [now] {
        // Only moves forward, so an unknown time of 0 cannot pull the clock back.
        if (PlayerDataSave::Save->GetSpiritStartTime < now) PlayerDataSave::Save->GetSpiritStartTime = now;
    };
    // Dropping below the ceiling starts a new wait; with the old start time, the time spent full
    // would be paid out as points. It precedes the setter so its save holds the new clock. With a
    // ceiling of 20, going from 25 to 22 leaves the clock alone, and from 20 to 15 restarts it.
    if (Spirit() >= Global::SpiritMax && int64_t(Spirit()) + k < Global::SpiritMax) restartClock();
    Spirit(int(std::clamp<int64_t>(int64_t(Spirit()) + k, 0, Global::SpiritLimit)));
    if (t == 0 && Spirit() < Global::SpiritMax) restartClock();
    if (NeedSave) PlayerDataSave::SavePlayerData();
}

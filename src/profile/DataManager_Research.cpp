/*
 * Runs the timed study of tech lines and keeps the finished talks and guide tips of the profile. A
 * study takes a free slot and tech points in TechStudyStart, may be shortened by TechCutTime, and
 * ends in TechLevelUp, which raises the line's level and frees the slot. The slots and the level
 * table belong to the shared Save object. Without a loaded profile, reads return an empty or
 * default value and changes do nothing.
 */
#include <algorithm>

#include "data/DataTables.h"
#include "data/Global.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/ProfileSeam.h"

namespace {

using TechInfo = PlayerDataSave::TechInfo;
using State = TechInfo::TechCardState;

// The row of the level a line studies next: line x 10000 + level + 1 (a line never seen reads -1).
const TechData* NextLevelRow(int GroupID) {
    return DataTables::GetTechData(GroupID * 10000 + DataManager::GetTechGroupLevel(GroupID) + 1);
}

}  // namespace

const std::vector<PlayerDataSave::TechInfo>& DataManager::techInfos() {
    // The function returns a reference, so the empty list must be static to outlive the call.
    static const std::vector<TechInfo> none;
    if (!PlayerDataSave::Save) return none;
    return PlayerDataSave::Save->techInfos;
}

int64_t DataManager::TechWatchAdTime() {
    return PlayerDataSave::Save ? PlayerDataSave::Save->TechWatchAdTime : 0;
}

void DataManager::SaveTechWatchAdTime() {
    if (!PlayerDataSave::Save) return;
    // A reading of 0, when there is no network time, cannot replace an earlier stamp.
    const int64_t now = NowTimeStamp();
    // Only grows: a stamp from a clock that was later wrong stays.
    if (now >= PlayerDataSave::Save->TechWatchAdTime) PlayerDataSave::Save->TechWatchAdTime = now;
}

int DataManager::GetTechGroupLevel(int GroupID) {
    if (!PlayerDataSave::Save) return -1;
    const int* level = PlayerDataSave::Save->techGroupLevels.Find(GroupID);
    return level ? *level : -1;
}

const PlayerDataSave::Dictionary<int>& DataManager::GetTechGroupLevels() {
    static const PlayerDataSave::Dictionary<int> none;
    if (!PlayerDataSave::Save) return none;
    return PlayerDataSave::Save->techGroupLevels;
}

void DataManager::SetTechGroupLevel(int GroupID, int L) {
    if (!PlayerDataSave::Save) return;
    PlayerDataSave::Save->techGroupLevels[GroupID] = L;
}

bool DataManager::TechStudyStart(int GroupID) {
    if (!PlayerDataSave::Save) return false;
    auto& save = *PlayerDataSave::Save;
    // Without network time the study would have started at 0 and be finished at once.
    const int64_t now = NowTimeStamp();
    if (now == 0) return false;

    TechInfo* freeSlot = nullptr;
    // Only the first three slots can hold a new study. The scan goes on after finding a free one,
    // because a later slot may already be studying the same line, which refuses the start.
    for (size_t i = 0; i < save.techInfos.size() && i < 3; ++i) {
        TechInfo& slot = save.techInfos[i];
        if (slot.GroupID == GroupID) return false;
        if (!freeSlot && slot.Type == State::Available) freeSlot = &slot;
    }
    if (!freeSlot) {
        ProfileSeam::Toast(1000016);
        return false;
    }
    const TechData* row = NextLevelRow(GroupID);
    if (!row) return false;
    // The cost type is used as an index into TechPoint, so it is checked before the points are
    // read.
    if (row->m_CostType < 0 || row->m_CostType >= int(save.TechPoint.size())) return false;
    if (GetNowTechPoint(row->m_CostType) < row->m_CostNum) return false;
    if (TeamLevel() < row->m_UnlockLevel) return false;

    // Every condition has passed by now, so a refused start leaves both the slot and the points
    // untouched.
    freeSlot->Type = State::Studying;
    freeSlot->GroupID = GroupID;
    freeSlot->StartTime = now;
    freeSlot->StudyTime = row->m_StudyTime;
    freeSlot->AdTimes = 0;
    ChangeTechPointNum(row->m_CostType, -row->m_CostNum, false);
    SaveData();
    return true;
}

// Shortens a running study by reducing StudyTime and leaving StartTime alone. Type 1 pays
// diamonds, type 0 uses up one ad view, and any other type is free and ignores Cost. StudyTime is
// not held at zero, so it can go negative when the cut exceeds what is left.
bool DataManager::TechCutTime(PlayerDataSave::TechInfo& techInfo, int CutTime, int Type, int Cost) {
    if (!PlayerDataSave::Save) return false;
    if (Type == 1) {
        if (GetNowDiamond() < Cost) return false;
        techInfo.StudyTime -= CutTime;
        ChangeDiamondNum(-Cost, false);
    } else if (Type == 0) {
        // The ad limit belongs to the level being studied, which is still the line's next level
        // because the level rises only in TechLevelUp.
        const TechData* row = NextLevelRow(techInfo.GroupID);
        if (!row || techInfo.AdTimes >= row->m_ADTimesMax) return false;
        techInfo.StudyTime -= CutTime;
        techInfo.AdTimes += 1;
    } else {
        techInfo.StudyTime -= CutTime;
    }
    Global::PlaySFX("StudyCutTime", false, false, 1.0f);
    SaveData();
    return true;
}

// Completes a study. The elapsed time is not checked here, so the caller must decide that the
// study is over.
void DataManager::TechLevelUp(int GroupID) {
    if (!PlayerDataSave::Save) return;
    auto& save = *PlayerDataSave::Save;
    if (int* level = save.techGroupLevels.Find(GroupID)) {
        // The level rises only if a row exists for the next one, which keeps a line from passing
        // the end of its table.
        if (DataTables::GetTechData(GroupID * 10000 + *level + 1)) *level += 1;
    }
    for (TechInfo& slot : save.techInfos)
        if (slot.GroupID == GroupID) {
            // A fresh record clears the line, times and ad count together, so nothing carries over
            // to the next study in this slot.
            slot = TechInfo(State::Available);
        }
    // The rebuild follows the level change, so the new level is already in the profile when it
    // runs.
    ProfileSeam::RebuildTechMap(false);
    Achievment::UpdateAchievment(Achievment::Type::UpgradeTechTimes, -1, -1, -1, 1);
    SaveData();
}

void DataManager::TalkFinish(int id) {
    if (!PlayerDataSave::Save) return;
    // Ids are appended without a search, so a repeated talk is stored twice. IsTalkFinish only
    // asks whether the id occurs, so its answer stays the same.
    PlayerDataSave::Save->TalkFinishList.push_back(id);
    SaveData();
}

bool DataManager::IsTalkFinish(int id) {
    if (!PlayerDataSave::Save) return false;
    const auto& list = PlayerDataSave::Save->TalkFinishList;
    return std::find(list.begin(), list.end(), id) != list.end();
}

const std::vector<int>& DataManager::GetGuideList() {
    static const std::vector<int> none;
    if (!PlayerDataSave::Save) return none;
    return PlayerDataSave::Save->GuideTips;
}

/*
 * Decides whether the research tab has something to do. TalentDue goes through the research slots
 * for a finished study or one that an advert can help, noting on the way whether a slot is free.
 * Only then does it ask NewResearchReady whether some line can be started.
 */
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/TechData.h"
#include "profile/DataManager.h"
#include "ui/RedPointRules.h"

namespace {

using Slot = PlayerDataSave::TechInfo;

// The row a line stands on: its first row before any level is learnt.
int CurrentTechRow(int group, int level) {
    // Group 12 gives row 120001 at levels 0 and 1, and row 120003 at level 3.
    return group * 10000 + (level == 0 ? 1 : level);
}

}  // namespace

bool RedPointRules::TalentDue() {
    const int64_t now = Now();
    bool anyFree = false;
    for (const Slot& slot : DataManager::techInfos()) {
        if (slot.Type == Slot::TechCardState::Available) anyFree = true;
        if (slot.Type != Slot::TechCardState::Studying) continue;
        if (now - slot.StartTime >= slot.StudyTime) return true;
        const int level = DataManager::GetTechGroupLevel(slot.GroupID);
        // A negative group level is read as 0, so the lookup lands on the group's first row.
        const TechData* row = DataTables::GetTechData(CurrentTechRow(slot.GroupID, level < 0 ? 0 : level));
        if (row && slot.AdTimes < row->m_ADTimesMax &&
            now - DataManager::TechWatchAdTime() >= Global::TechWatchAdCD)
            return true;
    }
    // Without a free slot an affordable line is not due, since it could not be started.
    return anyFree && NewResearchReady();
}

bool RedPointRules::NewResearchReady() {
    const auto& slots = DataManager::techInfos();
    const int teamLevel = DataManager::TeamLevel();
    // One research page per slot index; the pages past the last are none.
    for (size_t l = 0; l < slots.size() && l < TechData::GroupIDLists.size(); ++l) {
        const std::vector<int>& groups = TechData::GroupIDLists[l];
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
            const int G = *it;
            const int v = DataManager::GetTechGroupLevel(G);
            const TechData* current = DataTables::GetTechData(CurrentTechRow(G, v));
            // At level 0 this is the same row as current; at level 3 of group 12, current is
            // 120003 and next is 120004. The unlock level is taken from current, the cost from
            // next.
            const TechData* next = DataTables::GetTechData(G * 10000 + v + 1);
            if (!next || !current || current->m_UnlockLevel > teamLevel) continue;
            // A line under study in any slot is passed over, so it cannot be offered twice.
            bool studied = false;
            for (const Slot& slot : slots)
                if (slot.Type == Slot::TechCardState::Studying && slot.GroupID == current->m_GroupID)
                    studied = true;
            if (studied) continue;
            if (DataManager::GetNowTechPoint(next->m_CostType) >= next->m_CostNum) return true;
        }
    }
    return false;
}

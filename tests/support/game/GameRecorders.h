#pragma once
#include <vector>

#include "data/Global.h"
#include "profile/Achievment.h"
#include "projectiles/Bullet.h"
#include "screens/GuideTipsManager.h"
#include "ui/ErrorMsg.h"
#include "ui/UIManager.h"

// What the game told its listeners, for tests to read. The recorders listen from the start of the
// process; the process reset empties them. Each keeps the latest entries of a long run.
struct ErrorMsgTestAccess {
    static const std::vector<ErrorMsg::Shown>& Shown();
    static std::vector<int> ShownIds();
    static void ClearShown();
};

struct GlobalTestAccess {
    static const std::vector<Global::SoundRequest>& SoundRequests();
    static void ClearSoundRequests();
};

struct AchievmentTestAccess {
    static const std::vector<Achievment::Report>& Reports();
    static void ClearReports();
};

struct BulletTestAccess {
    static const std::vector<Bullet::Given>& GivenLog();
    static void ClearGivenLog();
};

// Counts of the requests the battle made; a test may set them back.
struct GuideTipsManagerTestAccess {
    static int& AmmoTipsRequests();
    static int& ReduceDisintShieldTipsRequests();
    static int& BuildTurretTipsRequests();
    static int& ForceFieldTipsRequests();
    static int& HealBugTipsRequests();
};

struct DataManagerTestAccess {
    static int& BActivityGetAwardByTimeCalls();
};

// The floating numbers a screen layer was asked to show, the latest 256.
struct UIManagerTestAccess {
    static std::vector<UIManager::Text>& Shown(const UIManager* ui);
};

namespace testsupport {
// Empties every record and listens again.
void ResetGameRecorders();
}  // namespace testsupport

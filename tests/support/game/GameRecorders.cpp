/*
 * Records what the game reports through its static hooks, so that tests can look at it afterwards.
 * Listen installs one hook per source at start-up; each appends to a list or raises a counter held
 * here, and the TestAccess methods read or clear them. ResetGameRecorders empties everything and
 * installs the hooks again.
 */
#include "GameRecorders.h"

#include <map>

#include "profile/DataManager.h"

namespace {

template <typename T>
void Keep(std::vector<T>& list, const T& entry, size_t kept) {
    // Trimming waits until the list is twice the kept size, so entries are not shifted on each
    // call. With 256 kept, the 513th entry first drops the oldest 256, leaving 257 after the push.
    if (list.size() >= 2 * kept) list.erase(list.begin(), list.end() - kept);
    list.push_back(entry);
}

std::vector<ErrorMsg::Shown>& Toasts() {
    static std::vector<ErrorMsg::Shown> list;
    return list;
}
std::vector<Global::SoundRequest>& SoundRequestList() {
    static std::vector<Global::SoundRequest> list;
    return list;
}
std::vector<Achievment::Report>& ReportList() {
    static std::vector<Achievment::Report> list;
    return list;
}
std::vector<Bullet::Given>& GivenList() {
    static std::vector<Bullet::Given> list;
    return list;
}
// Indexed by the Tip value, so each value must stay below 5; a further tip needs a larger array.
int tipRequests[5] = {};
int activityCalls = 0;
// The address serves only as a key and is never followed, so a list may outlast its UIManager
// until the next reset.
std::map<const UIManager*, std::vector<UIManager::Text>>& Numbers() {
    static std::map<const UIManager*, std::vector<UIManager::Text>> byUi;
    return byUi;
}

void Listen() {
    ErrorMsg::OnShown = [](const ErrorMsg::Shown& s) { Keep(Toasts(), s, 256); };
    Global::OnSoundRequest = [](const Global::SoundRequest& r) { Keep(SoundRequestList(), r, 1024); };
    Achievment::OnReport = [](const Achievment::Report& r) { Keep(ReportList(), r, 2048); };
    Bullet::OnGiven = [](const Bullet::Given& g) { Keep(GivenList(), g, 2048); };
    GuideTipsManager::OnRequest = [](GuideTipsManager::Tip tip) { ++tipRequests[int(tip)]; };
    DataManager::OnBActivityGetAwardByTime = [] { ++activityCalls; };
    UIManager::OnText = [](const UIManager& ui, const UIManager::Text& text) {
        auto& list = Numbers()[&ui];
        // Each UI keeps its newest 256 texts; the oldest goes first.
        if (list.size() >= 256) list.erase(list.begin());
        list.push_back(text);
    };
}

// The initializer exists for its side effect: it installs the hooks during static initialization.
[[maybe_unused]] const bool listening = (Listen(), true);

}  // namespace

const std::vector<ErrorMsg::Shown>& ErrorMsgTestAccess::Shown() {
    return Toasts();
}
std::vector<int> ErrorMsgTestAccess::ShownIds() {
    std::vector<int> ids;
    for (const auto& s : Toasts()) ids.push_back(s.MsgID);
    return ids;
}
void ErrorMsgTestAccess::ClearShown() {
    Toasts().clear();
}

const std::vector<Global::SoundRequest>& GlobalTestAccess::SoundRequests() {
    return SoundRequestList();
}
void GlobalTestAccess::ClearSoundRequests() {
    SoundRequestList().clear();
}

const std::vector<Achievment::Report>& AchievmentTestAccess::Reports() {
    return ReportList();
}
void AchievmentTestAccess::ClearReports() {
    ReportList().clear();
}

const std::vector<Bullet::Given>& BulletTestAccess::GivenLog() {
    return GivenList();
}
void BulletTestAccess::ClearGivenLog() {
    GivenList().clear();
}

// Handed out by reference, so a test can also set the count back to 0.
int& GuideTipsManagerTestAccess::AmmoTipsRequests() {
    return tipRequests[int(GuideTipsManager::Tip::Ammo)];
}
int& GuideTipsManagerTestAccess::ReduceDisintShieldTipsRequests() {
    return tipRequests[int(GuideTipsManager::Tip::ReduceDisintShield)];
}
int& GuideTipsManagerTestAccess::BuildTurretTipsRequests() {
    return tipRequests[int(GuideTipsManager::Tip::BuildTurret)];
}

int& GuideTipsManagerTestAccess::ForceFieldTipsRequests() {
    return tipRequests[int(GuideTipsManager::Tip::ForceField)];
}
int& GuideTipsManagerTestAccess::HealBugTipsRequests() {
    return tipRequests[int(GuideTipsManager::Tip::HealBug)];
}

int& DataManagerTestAccess::BActivityGetAwardByTimeCalls() {
    return activityCalls;
}

std::vector<UIManager::Text>& UIManagerTestAccess::Shown(const UIManager* ui) {
    // A UI that has shown nothing yet gets a new empty list. The reference lasts until
    // ResetGameRecorders clears the map.
    return Numbers()[ui];
}

void testsupport::ResetGameRecorders() {
    Toasts().clear();
    SoundRequestList().clear();
    ReportList().clear();
    GivenList().clear();
    for (int& n : tipRequests) n = 0;
    activityCalls = 0;
    Numbers().clear();
    // Recording goes on after the reset even if a hook was replaced or emptied in the meantime.
    Listen();
}

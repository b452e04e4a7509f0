#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

// The start-up driver and the facade of the profile. Only what the profile store and network
// time use exists so far; the start-up sequence and the profile operations come with their issues.
class DataManager : public engine::Behaviour {
public:
    inline static DataManager* Active = nullptr;
    // Set once, on the first frame with network time after the profile is loaded; from then on
    // the network clock keeps answering during later fetches.
    inline static bool initFinish = false;

    static std::string GetUserID();  // the loaded profile's user id, "" before a load
    static void SaveData();          // PlayerDataSave.SavePlayerData

    // The battle-activity rewards that accrue with time come with the events issue; until then
    // a call grants nothing and is counted.
    static void BActivityGetAwardByTime();
    inline static int BActivityGetAwardByTimeCallsForTests = 0;
};

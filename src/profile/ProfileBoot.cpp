/*
 * Polls until the tables are read, then tries the profile load a single time, even if it fails.
 */
#include "profile/ProfileBoot.h"

#include "data/DataTables.h"
#include "profile/PlayerDataSave.h"

void ProfileBoot::Update() {
    if (started_ || !DataTables::TablesReadFinish) return;
    started_ = true;
    loaded_ = PlayerDataSave::LoadOrCreateForBoot();
}

/*
 * Passes the team totals on from ProfileSeam: a reading hands its function pointer to Read, which
 * calls it or gives 0 for a null one, while the recount goes straight through.
 */
#include "profile/DataManager.h"
#include "profile/ProfileSeam.h"

namespace {

double Read(double (*total)()) {
    return total ? total() : 0.0;
}

}  // namespace

void DataManager::RecountHeroBaseAtt() {
    ProfileSeam::Recount();
}

double DataManager::TotalHeroAtt_HP() {
    return Read(ProfileSeam::TotalHeroAtt_HP);
}

double DataManager::TotalHeroAtt_Attack() {
    return Read(ProfileSeam::TotalHeroAtt_Attack);
}

double DataManager::TotalHeroAtt_OfflineGold() {
    return Read(ProfileSeam::TotalHeroAtt_OfflineGold);
}

double DataManager::TotalHeroAtt_DropGoldAdd() {
    return Read(ProfileSeam::TotalHeroAtt_DropGoldAdd);
}

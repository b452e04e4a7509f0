#include "combat/HeroTeamAtt.h"
#include "profile/DataManager.h"

void DataManager::RecountHeroBaseAtt() {
    HeroTeamAtt::RecountHeroBaseAtt();
}

double DataManager::TotalHeroAtt_HP() {
    return HeroTeamAtt::TotalHeroAtt_HP();
}

double DataManager::TotalHeroAtt_Attack() {
    return HeroTeamAtt::TotalHeroAtt_Attack();
}

double DataManager::TotalHeroAtt_AutoAttack() {
    return HeroTeamAtt::TotalHeroAtt_AutoAttack();
}

double DataManager::TotalHeroAtt_OfflineGold() {
    return HeroTeamAtt::TotalHeroAtt_OfflineGold();
}

double DataManager::TotalHeroAtt_DropGoldAdd() {
    return HeroTeamAtt::TotalHeroAtt_DropGoldAdd();
}

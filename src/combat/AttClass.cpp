#include "combat/AttClass.h"

namespace {
std::vector<AttClass::Rebuild>& Rebuilds() {
    static std::vector<AttClass::Rebuild> list;
    return list;
}
}  // namespace

void AttClass::RecountHeroBaseAtt() {
    Rebuilds().push_back(Rebuild::RecountHeroBaseAtt);
}

void AttClass::RecreatWeaponInfo(bool ForceInitWeapon) {
    Rebuilds().push_back(ForceInitWeapon ? Rebuild::RecreatWeaponInfoForced : Rebuild::RecreatWeaponInfo);
}

const std::vector<AttClass::Rebuild>& AttClass::RebuildsForTests() {
    return Rebuilds();
}

void AttClass::ClearRebuildsForTests() {
    Rebuilds().clear();
}

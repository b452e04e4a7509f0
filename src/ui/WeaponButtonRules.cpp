/*
 * Turns a weapon's attribute set into the text and the fill fractions a button draws. AmmoText and
 * BarsFor both branch on the row's m_AmmoType and read a missing row as type 0. Only SlotFilled
 * has effects outside its result: it writes to the log and to the caller's set of ids.
 */
#include "ui/WeaponButtonRules.h"

#include <algorithm>
#include <cmath>

#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "data/Global.h"
#include "data/SettingLog.h"
#include "data/WeaponData.h"
#include "profile/PlayerDataSave.h"

namespace {

constexpr int kUnlimitedText = 91228;
constexpr int kOutOfAmmoText = 91229;

}  // namespace

float WeaponButtonRules::Ratio(double n, double d) {
    // Written as a negation so that a NaN divisor also ends here.
    if (!(d > 0)) return 1.0f;
    const double r = n / d;
    // True only for NaN, which std::clamp would pass through unchanged.
    if (!(r == r)) return 1.0f;
    return float(std::clamp(r, 0.0, 1.0));
}

float WeaponButtonRules::SwitchFill(float s, float m) {
    // With 1 s left of 2, done is 0.5 and the fill 0.3 + 0.7 * 0.5 = 0.65. More time left than m
    // stays at the floor.
    const float done = m > 0 ? std::clamp((m - s) / m, 0.0f, 1.0f) : 1.0f;
    return kSwitchFillFloor + (1.0f - kSwitchFillFloor) * done;
}

std::string WeaponButtonRules::CountdownText(float s) {
    // Works in whole tenths: 1.96 gives 19, then 19 / 10 and 19 % 10. Needs s of 0 or more, as a
    // negative value would put a sign on both parts.
    const long long e = static_cast<long long>(std::trunc(s * 10.0f));
    return std::to_string(e / 10) + "." + std::to_string(e % 10) + "s";
}

int WeaponButtonRules::Magazine(const WeaponAttInfo& set) {
    return static_cast<int>(std::trunc(set.v(WeaponAtt::MagzineCapacity)));
}

std::string WeaponButtonRules::AmmoText(const WeaponAttInfo& set) {
    const int a = set.AmmoNow;
    const int r = set.ammoReserveNow;
    const bool u = set.isUnlimitedAmmo();
    const int t = set.weaponData ? set.weaponData->m_AmmoType : 0;
    // Tested before the type, so it holds for all types: 0 loaded with 5 in reserve still reads
    // "0/5" for a type other than 0.
    if (a == 0 && r == 0 && !u) return Global::GetString(kOutOfAmmoText);
    if (t != 0) return std::to_string(a) + "/" + (u ? Global::GetString(kUnlimitedText) : std::to_string(r));
    return u ? Global::GetString(kUnlimitedText) : std::to_string(a);
}

WeaponButtonRules::Bars WeaponButtonRules::BarsFor(const WeaponAttInfo& set) {
    const int a = set.AmmoNow;
    const int r = set.ammoReserveNow;
    const int t = set.weaponData ? set.weaponData->m_AmmoType : 0;
    const auto reloaded = [&set] {
        // ReloadTime is taken as the time left: 0.5 of 2 gives (2 - 0.5) / 2 = 0.75. A maximum of
        // 0 gives a full bar.
        const float R = set.GetReloadTimeMax();
        return Ratio(double(R) - double(set.ReloadTime), double(R));
    };
    switch (t) {
        case 1:
            if (set.isReloading()) return {Bar::Reload, reloaded()};
            return {Bar::Ammo, Ratio(a, Magazine(set))};
        case 2:
            // An empty energy weapon with nothing in reserve has nothing to recharge from.
            if (set.isReloading())
                return {Bar::Reload, a != 0 || r != 0 || set.GetMaxAmmo() < 1 ? reloaded() : 0.0f};
            return {Bar::Ammo, Ratio(a, Magazine(set))};
        // Type 0 is measured against GetMaxAmmo instead of the magazine.
        case 0:
            return {Bar::Ammo, set.isUnlimitedAmmo() ? 1.0f : Ratio(a, set.GetMaxAmmo())};
        case 3:
            return {Bar::Ammo, Ratio(a, Magazine(set))};
        default:
            return {};
    }
}

bool WeaponButtonRules::SlotFilled(int i, std::set<int>& reported) {
    const auto& sets = AttClass::weaponAttInfos;
    if (i < 0 || size_t(i) >= sets.size() || !sets[size_t(i)]) return false;
    if (sets[size_t(i)]->weaponData) return true;
    const PlayerDataSave::DeckInfo* deck = PlayerDataSave::Save ? PlayerDataSave::CurrentDeck() : nullptr;
    const int id = deck && size_t(i) < deck->Deck_WeaponIds.size() ? deck->Deck_WeaponIds[size_t(i)] : 0;
    // The id is tested first, so an empty deck place (0) is neither recorded nor logged; insert
    // reports true only for a new id.
    if (id >= 1 && reported.insert(id).second)
        SettingLog::LogError("weapon button " + std::to_string(i) + ": no weapon row " + std::to_string(id));
    return false;
}

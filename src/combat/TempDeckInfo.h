#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "combat/TotalAttDefault_Map.h"
#include "data/HeroDefault_Map.h"
#include "data/WeaponDefault_Map.h"

// A preset deck of a staged battle, parsed from the map row's three cells ("null": none). Each of
// the three parts (heroes, weapons, totals) is in force only when its cell read completely.
class TempDeckInfo {
public:
    bool HeroDefaultFlag = false;
    bool WeaponDefaultFlag = false;
    bool AttDefaultFlag = false;
    std::array<int, 3> Deck_WeaponIds{1, 0, 0};
    std::array<int, 6> Deck_HeroIds{1, 0, 0, -1, -1, -1};
    std::array<std::optional<WeaponDefault_Map>, 3> weaponDefault_Maps;
    std::array<std::optional<HeroDefault_Map>, 6> heroDefault_Maps;
    TotalAttDefault_Map totalAttDefault_Map;
    std::array<int, 3> tempWeapons{0, 0, 0};

    TempDeckInfo(const std::string& HeroString = "null", const std::string& WeaponString = "null",
                 const std::string& AttString = "null");

    const std::array<int, 6>& GetHeroInDeck() const;
    const std::array<int, 3>& GetWeaponInDeck();
    // The preset entry of the first weapon slot holding the id, or null.
    const WeaponDefault_Map* FindWeaponDefault(int weaponId) const;

private:
    void ReadHeroes(const std::string& cell);
    void ReadWeapons(const std::string& cell);
    void ReadTotals(const std::string& cell);
};

/*
 * Parses the hero, weapon and totals cells of a preset deck and answers which heroes and weapons
 * are in play. Entries are separated by commas and their fields by '#'; each part gets its own
 * flag, so a bad weapon cell leaves the heroes in force. The deck getters fall back to the
 * profile's current deck, then to a fixed starter deck. They return references, so the answer
 * follows later changes to its source.
 */
#include "combat/TempDeckInfo.h"

#include "battle/BattleManager.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "combat/WeaponAttInfo.h"
#include "data/WeaponData.h"
#include "profile/PlayerDataSave.h"

namespace {

// Keeps empty parts: "1,,2" gives three, a trailing separator gives an empty last one, and an
// empty string gives one empty part.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// The whole trimmed text must be a number, so "12x" fails. The leading '+' is skipped by hand
// because std::from_chars does not accept one.
template <class T>
bool ParseNumber(const std::string& raw, T& out) {
    const std::string s = Trim(raw);
    if (s.empty()) return false;
    const char* first = s.data();
    if (*first == '+') ++first;
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Splits every entry into N integers. Answers false for a data error (too many entries, a field
// that is no number); `complete` says whether every entry had N fields.
template <size_t N>
bool ReadEntries(const std::string& cell, size_t maxEntries, std::vector<std::array<int, N>>& rows,
                 bool& complete) {
    complete = true;
    for (const std::string& entry : Split(cell, ',')) {
        const auto fields = Split(entry, '#');
        if (fields.size() != N) {
            // A wrong field count ends the reading without being a data error: the rows before it
            // stay in the list and the caller stores them, but with its flag left false.
            complete = false;
            return true;
        }
        // Checked before the push, so the callers can index their fixed-size slot arrays by row
        // without a range check.
        if (rows.size() == maxEntries) return false;
        std::array<int, N> row{};
        for (size_t i = 0; i < N; ++i)
            if (!ParseNumber(fields[i], row[i])) return false;
        rows.push_back(row);
    }
    return true;
}

const std::array<int, 6> kNoHeroes{1, 0, 0, -1, -1, -1};
const std::array<int, 3> kNoWeapons{1, 0, 0};

}  // namespace

TempDeckInfo::TempDeckInfo(const std::string& HeroString, const std::string& WeaponString,
                           const std::string& AttString) {
    if (HeroString != "null") ReadHeroes(HeroString);
    if (WeaponString != "null") ReadWeapons(WeaponString);
    if (AttString != "null") ReadTotals(AttString);
}

// A cell that breaks the data rules leaves its whole part off, so a bad map row never presets half
// a deck.
void TempDeckInfo::ReadHeroes(const std::string& cell) {
    std::vector<std::array<int, 5>> rows;
    bool complete = false;
    if (!ReadEntries(cell, Deck_HeroIds.size(), rows, complete)) return;
    // Fewer entries than slots is allowed. With a single hero entry, slots 1 to 5 keep the
    // defaults 0, 0, -1, -1, -1.
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        Deck_HeroIds[i] = r[0];
        heroDefault_Maps[i].emplace(r[0], r[1], r[2], r[3], r[4]);
    }
    HeroDefaultFlag = complete;
}

void TempDeckInfo::ReadWeapons(const std::string& cell) {
    std::vector<std::array<int, 7>> rows;
    bool complete = false;
    if (!ReadEntries(cell, Deck_WeaponIds.size(), rows, complete)) return;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        Deck_WeaponIds[i] = r[0];
        weaponDefault_Maps[i].emplace(r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
    }
    WeaponDefaultFlag = complete;
}

void TempDeckInfo::ReadTotals(const std::string& cell) {
    const auto parts = Split(cell, ',');
    if (parts.size() != 3) return;
    double v[3];
    // std::from_chars reads "inf" and "nan" as valid doubles, hence the finite check. Nothing is
    // stored until all three values pass; their order is attack, HP, automatic attack.
    for (size_t i = 0; i < 3; ++i)
        if (!ParseNumber(parts[i], v[i]) || !std::isfinite(v[i])) return;
    totalAttDefault_Map = TotalAttDefault_Map(v[0], v[1], v[2]);
    AttDefaultFlag = true;
}

const std::array<int, 6>& TempDeckInfo::GetHeroInDeck() const {
    if (HeroDefaultFlag) return Deck_HeroIds;
    const auto* deck = PlayerDataSave::CurrentDeck();
    return deck ? deck->Deck_HeroIds : kNoHeroes;
}

const std::array<int, 3>& TempDeckInfo::GetWeaponInDeck() {
    const auto* sets = WeaponAttInfo::DeckSets;
    // Both the preset and the boss answer need weapon sets for all three slots; without them the
    // profile's deck is used even when a preset was read.
    if (sets && sets->size() >= tempWeapons.size()) {
        if (WeaponDefaultFlag) return Deck_WeaponIds;
        if (BattleManager::NowState == BattleManager::State::Boss) {
            for (size_t i = 0; i < tempWeapons.size(); ++i) {
                const auto& set = (*sets)[i];
                // In a boss battle the ids come from the sets themselves, with 0 for a slot
                // lacking a set or weapon row. The array is a member, so the next boss call
                // overwrites what an earlier reference shows.
                tempWeapons[i] = set && set->weaponData ? set->weaponData->m_ID : 0;
            }
            return tempWeapons;
        }
    }
    const auto* deck = PlayerDataSave::CurrentDeck();
    return deck ? deck->Deck_WeaponIds : kNoWeapons;
}

const WeaponDefault_Map* TempDeckInfo::FindWeaponDefault(int weaponId) const {
    for (const auto& entry : weaponDefault_Maps)
        if (entry && entry->WeaponID == weaponId) return &*entry;
    return nullptr;
}

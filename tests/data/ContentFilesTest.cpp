// Every template and sprite that the shipped tables, templates and game code name has its file under
// the resource roots, so shipped content cannot lose a file unnoticed. The game says a missing one
// once in its log and goes on without it; this test says it before anyone plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContentChecks.h"
#include "battle/PowerUpIconEffect.h"
#include "data/DataTables.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"  // the loot manager hands out handles to it
#include "engine/resource/Resources.h"
#include "profile/LootManager.h"
#include "projectiles/Flame_Square.h"
#include "projectiles/ThrowingAxe.h"
#include "screens/GetChestItem.h"
#include "ui/BattleEnemyHPBar.h"
#include "ui/KillNumText.h"
#include "ui/ObstacleBorder.h"
#include "ui/UIManager.h"
#include "ui/WeaponSkillSelectUI.h"

#include <nlohmann/json.hpp>

namespace {

// Decides which file endings Found tries for a path and which word a finding uses for it.
enum class Kind { Template, Sprite };

// One place that names a path. Only path and kind take part in the lookup; where is plain text for
// the finding, so a path named in two places is reported once for each.
struct Ref {
    std::string where;  // "C_Enemy row 101 m_Prefab", "EnemyPrefab/Zombie_Normal.json", "the game code"
    std::string path;
    Kind kind;
};

// Known misses of today's content, each with why the game goes on without the file.
const std::map<std::string, std::string> KnownMisses = {
    {"WeaponPrefab/HitEffect/harpoon_hit-line",
     "the head-shot effect: no hit-effect art ships; the shot lands without it"},
    {"EnemyPrefab/EnemyEquip/ZombieBomb", "the bomb zombie's bomb: no shipped enemy row is a bomb zombie"},
};
// Icons by kind ("UI/Icon/Hero/", "UI/Icon/EnemyBuff/", ...): the meta screens ship no icon art yet,
// so their folders are absent. Once any icon of a kind ships, every icon of that kind must.
const std::string IconFolder = "UI/Icon/";

// Expects a path that begins with IconFolder, since the search for the next slash starts right
// behind that prefix. "UI/Icon/Hero/a" gives "UI/Icon/Hero/"; an icon lying directly in the
// folder, such as "UI/Icon/a", has no further slash and gives "UI/Icon/" itself.
std::string IconKindFolder(const std::string& path) {
    const size_t slash = path.find('/', IconFolder.size());
    return slash == std::string::npos ? IconFolder : path.substr(0, slash + 1);
}

// Paths are named without an ending, so the kind supplies the candidates: a template is a ".json",
// while a sprite may be a ".png" or a ".sprite.json".
bool Found(const Ref& ref) {
    return engine::Resources::Locate(ref.path, ref.kind == Kind::Template
                                                   ? std::vector<std::string>{".json"}
                                                   : std::vector<std::string>{".png", ".sprite.json"})
        .has_value();
}

// Looks for the folder only, not for what is in it: an empty kind folder under one root already
// counts as shipping, and from then on the missing icons of that kind are reported.
bool AnyIconShips(const std::string& kindFolder) {
    for (const auto& root : engine::Resources::Roots())
        if (std::filesystem::is_directory(root / kindFolder)) return true;
    return false;
}

// Collects every naming into refs first and leaves the judging to the test. The From... methods
// only add to that list, so none of them depends on another having run.
class ContentFiles : public contentchecks::ShippedTables {
protected:
    // The words in none stand for "names nothing" and must match the whole value. An empty value
    // is not among the default words, so it is kept and looked up like a path.
    void Add(std::string where, const std::string& value, Kind kind,
             std::initializer_list<std::string_view> none = {"null"}) {
        for (std::string_view word : none)
            if (value == word) return;
        refs.push_back({std::move(where), value, kind});
    }
    // A ","-separated list of paths.
    void AddList(const std::string& where, const std::string& value, Kind kind,
                 std::initializer_list<std::string_view> none) {
        for (std::string_view word : none)
            if (value == word) return;
        // "A,B" gives two refs with the same label. Blanks around a comma stay part of the path,
        // an empty cell gives no ref, and a comma at the very end adds none. Add gets the same
        // none words, so "A,null" keeps only A.
        std::stringstream in(value);
        for (std::string path; std::getline(in, path, ',');) Add(where, path, kind, none);
    }
    template <class T, class F>
    void Rows(const std::optional<TableOf<T>>& table, const char* name, F each) {
        // A fatal assertion leaves only Rows. FromTables goes on with the next table, so one run
        // names each table that is absent.
        ASSERT_TRUE(table.has_value()) << name;
        // The label ends in a blank so that the callback can append the field name, as in "C_Enemy
        // row 101 m_Prefab".
        for (const auto& [key, row] : *table)
            each(std::string(name) + " row " + std::to_string(key) + " ", *row);
    }
    // The path columns are listed by hand: a new column that holds a path is checked only once it
    // has its own line here. The turret previews are derived rather than read, so a weapon
    // template "X" also asks for "X_Alpha"; a turret without a weapon row, or with "null" as its
    // template, adds no preview.
    void FromTables() {
        Rows(DataTables::HeroTable, "C_Hero", [&](const std::string& at, const HeroData& d) {
            Add(at + "m_IconName", d.m_IconName, Kind::Sprite);
            Add(at + "m_PrefabName", d.m_PrefabName, Kind::Template);
        });
        Rows(DataTables::HeroItemTable, "C_Hero_Item", [&](const std::string& at, const HeroItemData& d) {
            Add(at + "m_IconName", d.m_IconName, Kind::Sprite);
        });
        Rows(DataTables::HeroSkillTable, "C_Hero_Skill", [&](const std::string& at, const HeroSkillData& d) {
            Add(at + "m_IconName", d.m_IconName, Kind::Sprite);
        });
        Rows(DataTables::HeroBuffTable, "C_Hero_Buff", [&](const std::string& at, const HeroBuffData& d) {
            Add(at + "m_LoopEffectPath", d.m_LoopEffectPath, Kind::Template);
            Add(at + "m_ActiveEffectPath", d.m_ActiveEffectPath, Kind::Template);
            Add(at + "m_StartEffectPath", d.m_StartEffectPath, Kind::Template);
        });
        Rows(DataTables::WeaponTable, "C_Weapon", [&](const std::string& at, const WeaponData& d) {
            Add(at + "m_Icon", d.m_Icon, Kind::Sprite);
            Add(at + "m_Prefab", d.m_Prefab, Kind::Template);
            Add(at + "m_SightBeadName", d.m_SightBeadName, Kind::Template);
            Add(at + "m_ChargeStep1_Bullet", d.m_ChargeStep1_Bullet, Kind::Template);
            Add(at + "m_ChargeStep1_MuzzleFlash", d.m_ChargeStep1_MuzzleFlash, Kind::Template);
            Add(at + "m_ChargeStep2_Bullet", d.m_ChargeStep2_Bullet, Kind::Template);
            Add(at + "m_ChargeStep2_MuzzleFlash", d.m_ChargeStep2_MuzzleFlash, Kind::Template);
        });
        // A turret's build preview is its template's translucent "_Alpha" twin.
        for (const auto& [id, levels] : TurretData::TurretList)
            if (const WeaponData* w = DataTables::GetWeaponData(id); w && w->m_Prefab != "null")
                Add("C_Turret turret " + std::to_string(id) + " preview", w->m_Prefab + "_Alpha",
                    Kind::Template);
        Rows(DataTables::WeaponSkillTable, "C_Weapon_Skill",
             [&](const std::string& at, const WeaponSkillData& d) {
                 Add(at + "m_IconName", d.m_IconName, Kind::Sprite);
             });
        Rows(DataTables::EnemyTable, "C_Enemy", [&](const std::string& at, const EnemyData& d) {
            Add(at + "m_Prefab", d.m_Prefab, Kind::Template);
            Add(at + "m_AIPrefab", d.m_AIPrefab, Kind::Template);
            Add(at + "m_MovePrefab", d.m_MovePrefab, Kind::Template);
        });
        Rows(DataTables::EnemyBuffTable, "C_EnemyBuff", [&](const std::string& at, const EnemyBuffData& d) {
            Add(at + "m_Icon", d.m_Icon, Kind::Sprite);
            Add(at + "m_LoopEffectPath", d.m_LoopEffectPath, Kind::Template);
            Add(at + "m_ActiveEffectPath", d.m_ActiveEffectPath, Kind::Template);
            Add(at + "m_StartEffectPath", d.m_StartEffectPath, Kind::Template);
        });
        Rows(DataTables::ItemTable, "C_Item",
             [&](const std::string& at, const ItemData& d) { Add(at + "m_Icon", d.m_Icon, Kind::Sprite); });
        Rows(DataTables::ChestTable, "C_Chest",
             [&](const std::string& at, const ChestData& d) { Add(at + "m_Icon", d.m_Icon, Kind::Sprite); });
        Rows(DataTables::TechTable, "C_Tech",
             [&](const std::string& at, const TechData& d) { Add(at + "m_Icon", d.m_Icon, Kind::Sprite); });
        Rows(DataTables::AchievmentTable, "C_Achievment",
             [&](const std::string& at, const AchievmentData& d) {
                 Add(at + "m_Icon", d.m_Icon, Kind::Sprite);
             });
        Rows(DataTables::IdleMapTable, "C_IdleMap", [&](const std::string& at, const IdleMapData& d) {
            Add(at + "m_MapPrefab", d.m_MapPrefab, Kind::Template);
            AddList(at + "m_ObstaclePrefab", d.m_ObstaclePrefab, Kind::Template, {"null"});
        });
        // A later stage may keep the map already built ("0").
        Rows(DataTables::EnemyInfoTable, "C_EnemyInfo", [&](const std::string& at, const EnemyInfoData& d) {
            // A script row holds several stages, so the stage number joins the label to tell apart
            // two stages that name the same field.
            for (const auto& [stage, s] : d.enemyInfoData_Stages) {
                const std::string st = at + "stage " + std::to_string(stage) + " ";
                // Passing {"0"} replaces the default word list instead of adding to it, so a
                // "null" in this field is looked up as a path and reported.
                Add(st + "m_MapPrefab", s->m_MapPrefab, Kind::Template, {"0"});
                // Both words are skipped here, as the whole cell or as one entry of the list.
                AddList(st + "m_ObstaclePrefab", s->m_ObstaclePrefab, Kind::Template, {"null", "0"});
            }
        });
        Rows(DataTables::BattleTipsTable, "C_BattleTips",
             [&](const std::string& at, const BattleTipsData& d) {
                 Add(at + "m_Pic", d.m_Pic, Kind::Sprite);
             });
        Rows(DataTables::BattleActivityMainTable, "C_BattleActiveMain",
             [&](const std::string& at, const BattleActivityMainData& d) {
                 Add(at + "m_Pic", d.m_Pic, Kind::Sprite);
                 Add(at + "m_SliderName", d.m_SliderName, Kind::Sprite);
             });
        Rows(DataTables::BattleActivityInfoTable, "C_BattleActiveInfo",
             [&](const std::string& at, const BattleActivityInfoData& d) {
                 Add(at + "m_Pic", d.m_Pic, Kind::Sprite);
                 Add(at + "m_RankIcon", d.m_RankIcon, Kind::Sprite);
             });
    }
    // Nested templates, template fields ("...Prefab") and sprite fields ("sprite", "...Sprite").
    void FromTemplate(const std::string& file, const nlohmann::json& j) {
        // An array has no keys of its own, so a bare string inside one is never taken for a path;
        // only objects within it can add refs. The file label is passed down unchanged, so a
        // finding names the file and the key but not the depth.
        if (j.is_array())
            for (const auto& item : j) FromTemplate(file, item);
        // Ends the recursion for numbers, booleans and nulls, and for arrays once their elements
        // are done.
        if (!j.is_object()) return;
        for (const auto& [key, value] : j.items()) {
            if (value.is_string()) {
                const auto ends = [&](std::string_view end) {
                    // The length test must come first: the sizes are unsigned, so for the key "id"
                    // and the ending "Prefab" 2 - 6 would wrap to a huge position and compare
                    // would throw.
                    return key.size() >= end.size() &&
                           key.compare(key.size() - end.size(), end.size(), end) == 0;
                };
                // The match is case-sensitive: "m_Prefab" counts, "prefab" does not.
                if (key == "template" || ends("Prefab"))
                    Add(file + " " + key, value.get<std::string>(), Kind::Template);
                else if (key == "sprite" || ends("Sprite"))
                    Add(file + " " + key, value.get<std::string>(), Kind::Sprite);
            } else {
                FromTemplate(file, value);
            }
        }
    }
    void FromTemplates() {
        const std::filesystem::path root = LD_CONTENT_DIR;
        size_t templates = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            // generic_string writes forward slashes on every platform, which the prefix tests
            // below rely on.
            const std::string rel = std::filesystem::relative(entry.path(), root).generic_string();
            // The extension of "a.sprite.json" is also ".json", so sprite descriptions need their
            // own test to be kept out.
            if (entry.path().extension() != ".json" || rel.ends_with(".sprite.json") ||
                rel.starts_with("audio/") || rel.starts_with("settings/"))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            // With exceptions turned off, malformed JSON comes back as a discarded value, and the
            // assertion can then name the file.
            const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << rel;
            FromTemplate(rel, j);
            ++templates;
        }
        // Without this, a folder holding no templates would add nothing and pass unnoticed.
        EXPECT_GT(templates, 0u) << "no templates under " << root;
    }
    // Paths given as constants follow the code when it changes. Those spelled out as literals are
    // copies and must be changed here together with the place that uses them.
    void FromCode() {
        LootManager::InitPath();
        for (const auto& [type, path] : LootManager::LootPathDictionry)
            Add("the pickup of loot type " + std::to_string(int(type)), path, Kind::Template);
        for (const char* path :
             {BattleEnemyHPBar::Path, ObstacleBorder::Path, KillNumText::Prefab, UIManager::DamagePrefab})
            Add("the battle HUD", path, Kind::Template);
        // Named where they are used (boot scenes, weapons, enemies, shots, water).
        for (const char* path :
             {"MapPrefab/RoadBlock/RoadBlock_Segment", "WeaponPrefab/AutoWeapon/AutoWeaponBase",
              "HeroPrefab/Hero", "UI/UIPrefab/Main/IdleMapHUD", "WeaponPrefab/TargetEffect/TapGround",
              "EnemyPrefab/EnemyEquip/FloatRing", "EnemyPrefab/EnemyEquip/ZombieBomb",
              "WeaponPrefab/HitEffect/harpoon_hit-line", "MapPrefab/Other/WaterPillarBlastSmall",
              "MapPrefab/Other/WaterPillarBlast", "WeaponPrefab/Projectile/area_checker_Flare",
              "EnemyPrefab/Effect/ExplosionRoundFire", "WeaponPrefab/Projectile/area_checker_beam"})
            Add("the game code", path, Kind::Template);
        // The flame segment's checker, the flame explosion and the axe's acid burst.
        for (const std::string& path :
             {Flame_Square::CheckerPath, Flame_Square::ExplosionPath, ThrowingAxe::AcidBurstPath})
            Add("the flame and axe shots", path, Kind::Template);
        // The reward popups (boot scenes) and the reward card holder.
        for (const char* path : {"UI/UIPrefab/Popup/GetChestItemUI", "UI/UIPrefab/Popup/ChestOpenUI",
                                 "UI/UIPrefab/Popup/ClearGiftUI", GetChestItem::CardTemplate})
            Add("the reward popups", path, Kind::Template);
        // The power-up dialog, its cards, the marker on the field and the pick's glow on the hero.
        for (const char* path : {WeaponSkillSelectUI::Path, "UI/UIPrefab/Battle/WeaponSkillElement",
                                 PowerUpIconEffect::Path, WeaponSkillSelectUI::YellowBuffPath})
            Add("the power-up dialog and marker", path, Kind::Template);
        // The one sprite among the paths added here; the others are templates.
        Add("the power-up cards", WeaponSkillElement::AmmoIcon, Kind::Sprite);
        // The turret slot's and the turret list's defaults.
        for (const char* path : {"MapPrefab/Other/MapEffect/Square", "UI/UIPrefab/Battle/TurretLevel",
                                 "UI/UIPrefab/Battle/TurretButton", "EnemyPrefab/Effect/ExplosionRoundFire"})
            Add("the turret slot and list", path, Kind::Template);
    }

    // Repeats are kept: "EnemyPrefab/Effect/ExplosionRoundFire" enters twice from FromCode alone,
    // under two labels.
    std::vector<Ref> refs;
};

TEST_F(ContentFiles, EveryNamedTemplateAndSpriteShips) {
    FromTables();
    FromTemplates();
    FromCode();
    // Guards against a pass on next to nothing, should the collecting break down.
    ASSERT_GT(refs.size(), 100u);
    std::vector<std::string> findings;
    std::set<std::string> knownSeen;
    for (const Ref& ref : refs) {
        // Comes before the look into KnownMisses, so a listed path whose file has arrived never
        // enters knownSeen and is reported after the loop.
        if (Found(ref)) continue;
        // The list goes by path alone, so one entry excuses every place that names it.
        if (KnownMisses.count(ref.path)) {
            knownSeen.insert(ref.path);
            continue;
        }
        // The prefix test also secures what IconKindFolder expects. A missing "UI/Icon/Hero/a" is
        // passed over while no root has "UI/Icon/Hero/", and becomes a finding as soon as one
        // does.
        if (ref.kind == Kind::Sprite && ref.path.starts_with(IconFolder) &&
            !AnyIconShips(IconKindFolder(ref.path)))
            continue;
        findings.push_back(ref.where + ": " + (ref.kind == Kind::Template ? "template" : "sprite") + " '" +
                           ref.path + "' is missing");
    }
    // A known miss that is no longer missing (or no longer named) leaves the list.
    for (const auto& [path, why] : KnownMisses)
        if (!knownSeen.count(path))
            findings.push_back("'" + path + "' is listed as missing but is not: " + why);
    // Sorting brings equal findings together, since unique drops only neighbours, and it keeps the
    // report independent of the order in which the directory walk yields files.
    std::sort(findings.begin(), findings.end());
    // Equal findings arise when one template file names the same missing path under the same key
    // in several nested objects.
    findings.erase(std::unique(findings.begin(), findings.end()), findings.end());
    // Comparing with an empty list prints the findings together in one failure instead of stopping
    // at the first.
    EXPECT_EQ(findings, std::vector<std::string>{});
}

}  // namespace

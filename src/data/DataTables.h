#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/AchievmentData.h"
#include "data/ActivityShopData.h"
#include "data/BattleActivityInfoData.h"
#include "data/BattleActivityMainData.h"
#include "data/BattleTipsData.h"
#include "data/ChestData.h"
#include "data/EnemyBuffData.h"
#include "data/EnemyData.h"
#include "data/EnemyGroupData.h"
#include "data/EnemyInfoData.h"
#include "data/GiftCodeData.h"
#include "data/HeroBuffData.h"
#include "data/HeroData.h"
#include "data/HeroItemData.h"
#include "data/HeroLevelData.h"
#include "data/HeroSkillData.h"
#include "data/IdleMapData.h"
#include "data/ItemData.h"
#include "data/LanguageData.h"
#include "data/LootRandomData.h"
#include "data/MapData.h"
#include "data/RandomInfoData.h"
#include "data/RankInfoData.h"
#include "data/TalkData.h"
#include "data/TeamLevelData.h"
#include "data/TechData.h"
#include "data/TurretActivityInfoData.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "data/WeaponGroupData.h"
#include "data/WeaponSkillData.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

class TableRow;

// A table's rows by key; records are shared with the side indexes of their classes.
template <class T>
using TableOf = std::map<int, std::shared_ptr<T>>;

// The 32 designer tables: read once at start-up, one per frame in a fixed order, into static
// dictionaries keyed by id that are only read afterwards. A failing table never stops the loading;
// every failure goes to SettingLog.LogError with the table's own message.
class DataTables : public engine::Behaviour {
public:
    static constexpr int TableCount = 32;
    static constexpr int IndexOffSet = 0;  // no header row: row 0 is data
    inline static bool TablesReadFinish = false;

    // Resource paths, in loading order.
    std::string LanguagesTablePath = "DataTable/Languages";
    std::string HeroLevelTablePath = "DataTable/C_HeroLevel";
    std::string RankInfoDataTablePath = "DataTable/C_RankInfo";
    std::string DefaultValueTablePath = "DataTable/C_DefaultValue";
    std::string ChestTablePath = "DataTable/C_Chest";
    std::string GiftCodeTablePath = "DataTable/C_GiftCode";
    std::string LootRandomTablePath = "DataTable/C_RandomItemGroup";
    std::string TeamLevelTablePath = "DataTable/C_TeamLevel";
    std::string AchievmentTablePath = "DataTable/C_Achievment";
    std::string ItemTablePath = "DataTable/C_Item";
    std::string TechTablePath = "DataTable/C_Tech";
    std::string EnemyGroupTablePath = "DataTable/C_EnemyGroup";
    std::string EnemyInfoTablePath = "DataTable/C_EnemyInfo";
    std::string RandomInfoTablePath = "DataTable/C_RandomInfo";
    std::string MapTablePath = "DataTable/C_Map";
    std::string IdleMapTablePath = "DataTable/C_IdleMap";
    std::string EnemyTablePath = "DataTable/C_Enemy";
    std::string EnemyBuffTablePath = "DataTable/C_EnemyBuff";
    std::string BattleActivityMainPath = "DataTable/C_BattleActiveMain";
    std::string BattleActivityInfoPath = "DataTable/C_BattleActiveInfo";
    std::string BattleTipsPath = "DataTable/C_BattleTips";
    std::string ActivityShopPath = "DataTable/C_ActivityShop";
    std::string TurretActivityInfoPath = "DataTable/C_TurretActivityInfo";
    std::string WeaponTablePath = "DataTable/C_Weapon";
    std::string WeaponSkillTablePath = "DataTable/C_Weapon_Skill";
    std::string WeaponGroupTablePath = "DataTable/C_WeaponGroup";
    std::string TurretTablePath = "DataTable/C_Turret";
    std::string HeroTablePath = "DataTable/C_Hero";
    std::string HeroItemTablePath = "DataTable/C_Hero_Item";
    std::string HeroSkillTablePath = "DataTable/C_Hero_Skill";
    std::string HeroBuffTablePath = "DataTable/C_Hero_Buff";
    std::string TalkTablePath = "DataTable/C_Talk";

    // One dictionary per table (none for the default values); absent until its table was read.
    inline static std::optional<TableOf<LanguageData>> LanguagesTable;
    inline static std::optional<TableOf<HeroLevelData>> HeroLevelTable;
    inline static std::optional<TableOf<RankInfoData>> RankInfoTable;
    inline static std::optional<TableOf<ChestData>> ChestTable;
    inline static std::optional<TableOf<GiftCodeData>> GiftCodeTable;
    inline static std::optional<TableOf<LootRandomData>> LootRandomTable;
    inline static std::optional<TableOf<TeamLevelData>> TeamLevelTable;
    inline static std::optional<TableOf<AchievmentData>> AchievmentTable;
    inline static std::optional<TableOf<ItemData>> ItemTable;
    inline static std::optional<TableOf<TechData>> TechTable;
    inline static std::optional<TableOf<EnemyGroupData>> EnemyGroupTable;
    inline static std::optional<TableOf<EnemyInfoData>> EnemyInfoTable;
    inline static std::optional<TableOf<RandomInfoData>> RandomInfoTable;
    inline static std::optional<TableOf<MapData>> MapTable;
    inline static std::optional<TableOf<IdleMapData>> IdleMapTable;
    inline static std::optional<TableOf<EnemyData>> EnemyTable;
    inline static std::optional<TableOf<EnemyBuffData>> EnemyBuffTable;
    inline static std::optional<TableOf<BattleActivityMainData>> BattleActivityMainTable;
    inline static std::optional<TableOf<BattleActivityInfoData>> BattleActivityInfoTable;
    inline static std::optional<TableOf<BattleTipsData>> BattleTipsTable;
    inline static std::optional<TableOf<ActivityShopData>> ActivityShopTable;
    inline static std::optional<TableOf<TurretActivityInfoData>> TurretActivityInfoTable;
    inline static std::optional<TableOf<WeaponData>> WeaponTable;
    inline static std::optional<TableOf<WeaponSkillData>> WeaponSkillTable;
    inline static std::optional<TableOf<WeaponGroupData>> WeaponGroupTable;
    inline static std::optional<TableOf<TurretData>> TurretTable;
    inline static std::optional<TableOf<HeroData>> HeroTable;
    inline static std::optional<TableOf<HeroItemData>> HeroItemTable;
    inline static std::optional<TableOf<HeroSkillData>> HeroSkillTable;
    inline static std::optional<TableOf<HeroBuffData>> HeroBuffTable;
    inline static std::optional<TableOf<TalkData>> TalkTable;

    // Tables that could not be read whole, by resource path: why (the missing resource, the text
    // that would not decipher, or the row and cell that stopped the reading). Absent when read whole.
    inline static std::map<std::string, std::string> TableFaults;
    // The first fault among the tables that start-up and the battle read: "DataTable/C_IdleMap:
    // line 1, column 3: 'x' is not an int"; empty when every one of them was read whole.
    static std::string NeededTableFault();

    // The loading routine: table k in frame k, then TablesReadFinish one frame after the last.
    engine::Routine Init();
    // Reads the table at `index` of the loading order (0 = Languages) in one go.
    void ReadOneTable(int index);
    // The resource path of the table at `index` of the loading order; empty outside it.
    const std::string& TablePath(int index) const;

    void ReadLanguagesTable();
    void ReadHeroLevelTable();
    void ReadRankInfoTable();
    void ReadDefaltTable();
    void ReadChestTable();
    void ReadGiftCodeTable();
    void ReadLootRandomTable();
    void ReadTeamLevelTable();
    void ReadAchievmentTable();
    void ReadItemTable();
    void ReadTechTable();
    void ReadEnemyGroupTable();
    void ReadEnemyInfoTable();
    void ReadRandomInfoTable();
    void ReadMapTable();
    void ReadIdleMapTable();
    void ReadEnemyTable();
    void ReadEnemyBuffTable();
    void ReadBattleActivityMainTable();
    void ReadBattleActivityInfoTable();
    void ReadBattleTipsTable();
    void ReadActivityShopTable();
    void ReadTurretActivityInfoTable();
    void ReadWeaponTable();
    void ReadWeaponSkillTable();
    void ReadWeaponGroupTable();
    void ReadTurretTable();
    void ReadHeroTable();
    void ReadHeroItemTable();
    void ReadHeroSkillTable();
    void ReadHeroBuffTable();
    void ReadTalkTable();

    // None for a negative id, an unread table or a missing key. The Languages lookup alone looks
    // negative ids up like any other.
    static const LanguageData* _GetLanguageData(int Id);
    static const HeroLevelData* GetHeroLevelData(int ID);
    static const RankInfoData* GetRankInfoData(int ID);
    static const ChestData* GetChestData(int ID);
    static const GiftCodeData* GetGiftCodeData(int ID);
    static const LootRandomData* GetLootRandomData(int ID);
    static const TeamLevelData* GetTeamLevelData(int ID);
    static const AchievmentData* GetAchievmentData(int ID);
    static const ItemData* GetItemData(int ID);
    static const TechData* GetTechData(int ID);
    static const EnemyGroupData* GetEnemyGroupData(int ID);
    static const EnemyInfoData* GetEnemyInfoData(int ID);
    static const RandomInfoData* GetRandomInfoData(int ID);
    static const MapData* GetMapData(int ID);
    static const IdleMapData* GetIdleMapData(int ID);
    static const EnemyData* GetEnemyData(int ID);
    static const EnemyBuffData* GetEnemyBuffData(int ID);
    static const BattleActivityMainData* GetBattleActivityMainData(int ID);
    static const BattleActivityInfoData* GetBattleActivityInfoData(int ID);
    static const BattleTipsData* GetBattleTipsData(int ID);
    static const ActivityShopData* GetActivityShopData(int ID);
    static const TurretActivityInfoData* GetTurretActivityInfoData(int ID);
    static const WeaponData* GetWeaponData(int ID);
    static const WeaponSkillData* GetWeaponSkillData(int ID);
    static const WeaponGroupData* GetWeaponGroupData(int ID);
    static const TurretData* GetTurretData(int ID);
    static const HeroData* GetHeroData(int ID);
    static const HeroItemData* GetHeroItemData(int ID);
    static const HeroSkillData* GetHeroSkillData(int ID);
    static const HeroBuffData* GetHeroBuffData(int ID);
    static const TalkData* GetTalkData(int ID);

    // Whether the weapon belongs to the group, honouring the group's m_Type.
    static bool CheckGroupByWeaponID(int WeaponID, int GroupID);
    // A new wave script drawn from random list ID, owned by the caller; none for an unknown list.
    static std::shared_ptr<EnemyInfoData> CreatEnemyInfoDataByRandomInfo(int ID);
    // Appends the stages drawn from rD to the stage dictionary, numbered on from its size.
    static void CreatEnemyInfoDataByRandomInfo(
        const RandomInfoData& rD, std::map<int, std::shared_ptr<EnemyInfoData_Stage>>& enemyInfoData_Stages);

    // Forgets every table, every side index and the finish flag.
    static void UnloadAll();
    static void ResetStatics() { UnloadAll(); }

private:
    // Fetches, splits and guards one table: `begin` creates its empty dictionary once the text is
    // there, `readRow` reads one row; a failure is reported with `failure`.
    static void ReadTable(const std::string& path, std::string_view failure,
                          const std::function<void()>& begin,
                          const std::function<void(const TableRow&)>& readRow, bool reportEmptyText = false);
    static void ReportRepeatedKey(const std::string& path, int key);
    // Stores the record under its key, the later row winning; false when the key was there already.
    template <class T>
    static bool Store(TableOf<T>& table, const std::string& path, int key, std::shared_ptr<T> record) {
        auto [it, added] = table.try_emplace(key, record);
        if (!added) {
            ReportRepeatedKey(path, key);
            it->second = std::move(record);
        }
        return added;
    }
    template <class T>
    static const T* Find(const std::optional<TableOf<T>>& table, int id) {
        if (!table) return nullptr;
        auto it = table->find(id);
        return it == table->end() ? nullptr : it->second.get();
    }
    // A random list being drawn, and how many stages the variant held when it was opened.
    struct OpenList {
        int id = 0;
        size_t stagesAtOpen = 0;
    };
    static void DrawRandomStages(const RandomInfoData& rD,
                                 std::map<int, std::shared_ptr<EnemyInfoData_Stage>>& stages,
                                 std::vector<OpenList>& openLists);
};

// The enemy, enemy-buff, enemy-group, wave-script, random-list, map and idle-map tables, and the
// random wave-script variants.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/DataTables.h"
#include "data/SettingLog.h"
#include "data/TableRow.h"
#include "engine/core/Random.h"

namespace {

// Variants stop growing past this many stages.
constexpr size_t VariantStageLimit = 101;
// Lists nested deeper than this stop with an error instead of exhausting the stack; a list that
// names itself after each stage needs about one level per stage, so this stays well above 101.
constexpr size_t MaxListNesting = 500;
// Weights can keep drawing lists that add nothing; one variant opens at most this many lists.
constexpr size_t MaxListsOpened = 100000;

using StageMap = std::map<int, std::shared_ptr<EnemyInfoData_Stage>>;

// A stage reference packs the script and a two-digit stage number: 1203 means stage 3 of script
// 12. An unknown script and an unknown stage both give false, without logging.
bool StageExists(int infoID) {
    const EnemyInfoData* data = DataTables::GetEnemyInfoData(infoID / 100);
    return data && data->enemyInfoData_Stages.count(infoID % 100) != 0;
}

// What one variant build knows: which lists can ever add a stage (the others only cost time, so
// they are skipped), and how many lists it has opened.
struct VariantBuild {
    // Ids of lists that can lead to an existing stage, directly or through other lists. It is
    // worked out once, before the first draw of a build.
    std::unordered_set<int> canAddStages;
    // Counts the calls to DrawRandomStages in this build, the outermost one included.
    size_t listsOpened = 0;
};
// Points at the build in progress, which lives on the stack of CreatEnemyInfoDataByRandomInfo, and
// is null outside one. DrawRandomStages tests it before use. As plain shared state it ties variant
// building to one thread at a time.
VariantBuild* currentBuild = nullptr;

// One pass over the table: a list can add a stage when it draws something (R above 0) and one of
// the elements it may take (any when it takes all, else one of positive weight) is an existing
// stage or a list that can.
std::unordered_set<int> ListsThatCanAddStages() {
    // Works backwards from the stages. Lists that name an existing stage are the starting set,
    // then each list naming one of those is added, until nothing new turns up. If list 1 names
    // list 2 and list 2 names a stage, 2 enters first and 1 follows through namedBy. Lists that
    // only name each other in a circle never enter.
    std::unordered_set<int> can;
    if (!DataTables::RandomInfoTable) return can;
    std::unordered_map<int, std::vector<int>> namedBy;
    std::vector<int> work;
    for (const auto& [id, list] : *DataTables::RandomInfoTable) {
        if (list->m_RandomNum <= 0) continue;
        // This must stay the same test as in DrawRandomStages. With three elements, a count of 4
        // takes all of them, while 3 goes through the weighted draw, where an element of weight 0
        // is not picked.
        const bool takesAll = list->m_RandomNum > int(list->randomInfoElements.size());
        for (const RandomInfoElement& e : list->randomInfoElements) {
            if (!takesAll && e.Chance <= 0) continue;
            // A nested list is only noted here, since its own elements may not have been looked at
            // yet. The loop below settles it.
            if (e.Type == 1)
                namedBy[e.InfoID].push_back(id);
            else if (StageExists(e.InfoID) && can.insert(id).second)
                work.push_back(id);
        }
    }
    // An id enters work only when it is newly inserted into can, so each is handled at most once
    // and the loop ends even when lists name each other in a circle.
    while (!work.empty()) {
        const int id = work.back();
        work.pop_back();
        for (int parent : namedBy[id])
            if (can.insert(parent).second) work.push_back(parent);
    }
    return can;
}

// Resolves one stage reference and adds the stage under the next free number. A reference that
// leads nowhere is logged and leaves the map as it was, so numbering has no gap.
void AppendStage(const RandomInfoElement& element, StageMap& stages) {
    int script = element.InfoID / 100;
    int number = element.InfoID % 100;
    const EnemyInfoData* data = DataTables::GetEnemyInfoData(script);
    // Without a script the iterator is only a placeholder. The test below checks data first, so
    // the placeholder is never compared.
    auto stage = data ? data->enemyInfoData_Stages.find(number) : StageMap::const_iterator{};
    if (!data || stage == data->enemyInfoData_Stages.end()) {
        SettingLog::LogError("InfoID = " + std::to_string(element.InfoID) +
                             ", Can't get EnemyInfoData stage.");
        return;
    }
    // Keys count up from 1, so with two stages present the next gets key 3. This relies on the map
    // holding exactly 1 to size. The pointer is shared with the script's own table entry, so
    // editing a stage of a variant edits the script too.
    stages[int(stages.size()) + 1] = stage->second;
}

// The weights of a row are drawn from as one int total: a row whose weights leave that range is
// refused as it is read.
int WeightSum(int sum, int weight, int rowKey) {
    // Adding in 64 bits lets the overflow be seen before it happens: 2147483647 + 1 becomes
    // 2147483648 and is refused. Callers pass each running sum, so every partial total is checked
    // and not just the last one.
    const int64_t total = int64_t(sum) + weight;
    if (total < std::numeric_limits<int>::min() || total > std::numeric_limits<int>::max())
        throw std::runtime_error("row " + std::to_string(rowKey) + ": the weights add up past the int range");
    return int(total);
}

}  // namespace

void DataTables::ReadEnemyTable() {
    ReadTable(
        EnemyTablePath, "The Enemy.txt file could not be read:", [] { EnemyTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<EnemyData>();
            d->m_ID = row.Int(0);
            d->m_Name = row.Int(2);
            d->m_Prefab = row.Text(3);
            d->m_AIPrefab = row.Text(4);
            d->m_MovePrefab = row.Text(5);
            d->m_HpPercent = row.Int(6);
            d->m_AttackPercent = row.Int(7);
            d->m_AttackTime = row.Float(8);
            d->m_Species = row.Int(9);
            d->m_Type = row.Int(10);
            d->m_MissRate = row.Int(11);
            d->m_Speed = row.Float(12);
            d->m_AttackRange = row.Int(13);
            d->m_Value1 = row.Float(14);
            d->m_Value2 = row.Float(15);
            d->m_Value3 = row.Float(16);
            d->m_Value4 = row.Float(17);
            d->m_Value5 = row.Float(18);
            d->m_Scale = row.Float(19);
            d->m_EffectScale = row.Float(20);
            // Only the exact value 1 marks a boss; any other number reads as false.
            d->m_IsBoss = row.Int(21) == 1;
            d->m_RagdollFix = row.Float(22);
            d->m_LootFlag = row.Int(23);
            Store(*EnemyTable, EnemyTablePath, d->m_ID, d);
        });
}

void DataTables::ReadEnemyBuffTable() {
    ReadTable(
        EnemyBuffTablePath, "The EnemyBuff.txt file could not be read:", [] { EnemyBuffTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<EnemyBuffData>();
            d->m_ID = row.Int(0);
            d->m_Icon = row.Text(2);
            d->m_IsShow = row.Int(3);
            d->m_LifeTime = row.Float(4);
            d->m_ActiveTime = row.Float(5);
            d->m_Overlapping = row.Int(6);
            d->m_Harmful = row.Int(7);
            d->m_Type = row.Int(8);
            d->m_Value1 = row.Float(9);
            d->m_Value2 = row.Float(10);
            d->m_Value3 = row.Float(11);
            d->m_Value4 = row.Float(12);
            d->m_Value5 = row.Float(13);
            d->m_Value6 = row.Float(14);
            d->m_Value7 = row.Float(15);
            d->m_Value8 = row.Float(16);
            d->m_Value9 = row.Float(17);
            d->m_LoopEffectPath = row.Text(18);
            d->m_ActiveEffectPath = row.Text(19);
            d->m_StartEffectPath = row.Text(20);
            d->m_RemoveCondition = row.Int(21);
            Store(*EnemyBuffTable, EnemyBuffTablePath, d->m_ID, d);
        });
}

// Builds two parallel lists, enemy ids and their weights, plus the sum of those weights. The same
// position in both lists describes one enemy.
void DataTables::ReadEnemyGroupTable() {
    ReadTable(
        EnemyGroupTablePath,
        "The EnemyGroupTable.txt file could not be read:", [] { EnemyGroupTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<EnemyGroupData>();
            d->m_ID = row.Int(0);
            d->m_Type = row.Int(2);
            for (size_t k = 0; k < EnemyGroupData::PairCount; ++k) {
                // Pair k takes columns 3 + 2k and 4 + 2k. With ids 7, 9, 0, 5 only the first two
                // pairs are kept, and ChanceTotal covers just their weights; the pair after the 0
                // is not looked at.
                int id = row.Int(3 + 2 * k);
                if (id < 1) break;  // the list ends here
                int chance = row.Int(4 + 2 * k);
                d->m_EnemyIdList.push_back(id);
                d->m_EnemyIdChanceList.push_back(chance);
                d->ChanceTotal = WeightSum(d->ChanceTotal, chance, d->m_ID);
            }
            Store(*EnemyGroupTable, EnemyGroupTablePath, d->m_ID, d);
        });
}

// Several rows build one record here, so rows are merged straight into the table instead of going
// through Store as in the other readers.
void DataTables::ReadEnemyInfoTable() {
    ReadTable(
        EnemyInfoTablePath,
        "The  EnemyInfoTable.txt file could not be read:", [] { EnemyInfoTable.emplace(); },
        [](const TableRow& row) {
            // Rows of one script merge: the key packs script, stage and entry.
            int c = row.Int(0);
            // Key 1203004 splits into script 1203004 / 100000 = 12, stage 3004 / 1000 = 3 and
            // entry 4. The stage has two digits, which matches the references split by 100
            // elsewhere: stage 1203 is this one.
            int script = c / 100000;
            int number = c % 100000 / 1000;
            // Indexing creates a null pointer for a script not met before. Because data is a
            // reference, filling it in below also fills the table slot.
            std::shared_ptr<EnemyInfoData>& data = (*EnemyInfoTable)[script];
            if (!data) {
                data = std::make_shared<EnemyInfoData>();
                data->m_ID = script;
            }
            std::shared_ptr<EnemyInfoData_Stage>& stage = data->enemyInfoData_Stages[number];
            if (!stage) {
                stage = std::make_shared<EnemyInfoData_Stage>();
                // The row with entry 0 carries the settings of the whole stage and adds no enemy
                // entry. It has to be the first row of its stage: once the stage exists, each
                // further row is read as an enemy entry, and a stage opened by another row keeps
                // its default settings.
                if (c % 1000 == 0) {
                    stage->m_StartType = row.Int(2);
                    stage->m_MapPrefab = row.Text(3);
                    stage->m_ObstaclePrefab = row.Text(4);
                    stage->m_EnemyLevel = row.Int(5);
                    stage->m_LootID = row.Int(6);
                    stage->m_TimeLimit = row.Int(7);
                    // Columns 15 and 16 serve twice: on the header row they belong to the stage,
                    // on other rows to the single entry. Column 6, the loot id, is shared in the
                    // same way.
                    stage->m_HpPercent = row.Int(15);
                    stage->m_AttackPercent = row.Int(16);
                    return;
                }
            }
            EnemyInfoDataElement e;
            e.m_EnemyGroupID = row.Int(8);
            e.m_PosType = row.Int(9);
            e.m_PosValue1 = row.Int(10);
            e.m_PosValue2 = row.Int(11);
            e.m_AppearanceTimeRandMin = row.Float(12);
            e.m_AppearanceTimeRandMax = row.Float(13);
            e.m_ScalePercent = row.Int(14);
            e.m_HpPercent = row.Int(15);
            e.m_AttackPercent = row.Int(16);
            // One cell holds several buff ids separated by slashes.
            e.m_Buffs = row.IntList(17, '/', false);
            e.m_EnemyInfoAttackRange = row.Int(18);
            e.m_LootID = row.Int(6);
            stage->enemyInfoDataElements.push_back(std::move(e));
        });
}

// Reads the weighted lists that DrawRandomStages draws from. Each element is a type, a reference
// and a weight; type 1 refers to another list and the rest to a stage.
void DataTables::ReadRandomInfoTable() {
    ReadTable(
        RandomInfoTablePath, "The RandomInfo.txt file could not be read:", [] { RandomInfoTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<RandomInfoData>();
            d->m_ID = row.Int(0);
            d->m_RandomNum = row.Int(2);
            int weights = 0;
            for (size_t k = 0; k < RandomInfoData::ElementCount; ++k) {
                int type = row.Int(3 + 3 * k);
                if (type < 0) break;  // the list ends here
                d->randomInfoElements.emplace_back(type, row.Int(4 + 3 * k), row.Int(5 + 3 * k));
                // Checked element by element as the list grows, so a row past the int range throws
                // before it reaches Store.
                weights = WeightSum(weights, d->randomInfoElements.back().Chance, d->m_ID);
            }
            Store(*RandomInfoTable, RandomInfoTablePath, d->m_ID, d);
        });
}

void DataTables::ReadMapTable() {
    ReadTable(
        MapTablePath, "The Map.txt file could not be read:", [] { MapTable.emplace(); },
        [this](const TableRow& row) {
            // The last three columns are texts that may contain double quotes. All of them are
            // removed, inside the text as well as around it, so "1,2" is kept as 1,2.
            auto withoutQuotes = [&](size_t col) {
                std::string text = row.Text(col);
                std::erase(text, '"');
                return text;
            };
            auto d = std::make_shared<MapData>();
            d->m_ID = row.Int(0);
            d->m_EnemyInfoID = row.Int(2);
            d->m_IsRandomID = row.Int(3);
            d->m_EnegyCost = row.Int(4);
            d->m_BossStateType = row.Int(5);
            d->m_TypeValue = row.Int(6);
            d->m_EnemyLevel = row.Int(7);
            d->m_LootID = row.Int(8);
            d->m_StageOverLootID = row.Int(9);
            d->m_BossLootID = row.Int(10);
            d->m_PowerUp = row.Int(11);
            d->m_PowerUpValue1 = row.Int(12);
            d->m_PowerUpValue2 = row.Int(13);
            d->m_PowerUpValue3 = row.Int(14);
            d->m_HideAutoWeapon = row.Int(15);
            d->m_HideSkillButton = row.Int(16);
            d->m_BattleTipsID = row.Int(17);
            d->m_TurretAttackFix = row.Int(18);
            d->m_ObstacleHPFix = row.Float(19);
            d->m_AllAttFix = row.Int(20);
            d->m_GoldDropFix = row.Int(21);
            d->m_TotalAttDefault = withoutQuotes(22);
            d->m_HeroDefault = withoutQuotes(23);
            d->m_WeaponDefault = withoutQuotes(24);
            Store(*MapTable, MapTablePath, d->m_ID, d);
        });
}

void DataTables::ReadIdleMapTable() {
    ReadTable(
        IdleMapTablePath, "The IdleMap.txt file could not be read:", [] { IdleMapTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<IdleMapData>();
            d->m_IdleMapID = row.Int(0);
            d->m_MapID = row.Int(2);
            d->m_MapPrefab = row.Text(3);
            d->m_ObstaclePrefab = row.Text(4);
            d->m_EnemyLevel = row.Int(5);
            // The group ids sit in three columns of their own, 6 to 8, while the chances and lines
            // that follow are each a comma-separated list in a single cell.
            d->m_EnemyGroup = row.IntRun(6, 3);
            d->m_EnemyChance = row.IntList(9, ',', true);
            d->m_EnemyLine = row.IntList(10, ',', true);
            d->m_EnemyRandomNum = row.Int(11);
            for (size_t k = 0; k < 3; ++k) {
                // Ids and areas alternate in the file: columns 12, 14, 16 hold the ids and 13, 15,
                // 17 the areas. Both lists get three entries, with the same position belonging
                // together.
                d->m_EnemyDefaltList.push_back(row.Int(12 + 2 * k));
                d->m_EnemyDefaltAreaList.push_back(row.Int(13 + 2 * k));
            }
            d->m_KillNumMax = row.Int(18);
            d->m_NumMax = row.Int(19);
            d->m_LootID = row.Int(20);
            d->m_StartLootID = row.Int(21);
            d->m_HpPercent = row.Int(22);
            d->m_AllAttFix = row.Int(23);
            d->m_GoldDropFix = row.Int(24);
            d->m_TrialWeaponID = row.Int(25);
            d->m_ButtonType = row.Int(26);
            d->m_BoxFlag = row.Int(27);
            d->m_StartTalkID = row.Int(28);
            d->m_ClickTalkID = row.Int(29);
            Store(*IdleMapTable, IdleMapTablePath, d->m_IdleMapID, d);
        });
}

// Gives null for an unknown list id. Otherwise the caller gets a new record whose m_ID is the id
// of the list, not of a script. Its stage map may be empty if the draws added nothing.
std::shared_ptr<EnemyInfoData> DataTables::CreatEnemyInfoDataByRandomInfo(int ID) {
    const RandomInfoData* list = GetRandomInfoData(ID);
    if (!list) return nullptr;
    auto data = std::make_shared<EnemyInfoData>();
    data->m_ID = ID;
    CreatEnemyInfoDataByRandomInfo(*list, data->enemyInfoData_Stages);
    return data;
}

// Sets up the state for one build, then hands over to the recursive draw. Stages already in the
// map are kept and new ones are numbered after them.
void DataTables::CreatEnemyInfoDataByRandomInfo(const RandomInfoData& rD, StageMap& enemyInfoData_Stages) {
    VariantBuild build{ListsThatCanAddStages()};
    // The previous build is remembered and put back at the end, so a build started inside another
    // one does not take over its counters.
    VariantBuild* const outer = currentBuild;
    currentBuild = &build;
    // The starting list is entered as open from the outset, so the check for lists leading back
    // into themselves covers it as well.
    std::vector<OpenList> openLists{{rD.m_ID, enemyInfoData_Stages.size()}};
    DrawRandomStages(rD, enemyInfoData_Stages, openLists);
    currentBuild = outer;
}

// Draws one list and calls itself for nested ones. All levels add to the same stage map, and
// openLists holds the chain of lists from the start down to this one.
void DataTables::DrawRandomStages(const RandomInfoData& rD, StageMap& stages,
                                  std::vector<OpenList>& openLists) {
    // Tested only on entry: a list entered with 101 stages is still drawn, and one already under
    // way goes on adding its own stages beyond the limit.
    if (stages.size() > VariantStageLimit) return;
    // The equality makes the message appear once, at the 100001st list. Later calls keep counting
    // and return silently on the next test.
    if (currentBuild && ++currentBuild->listsOpened == MaxListsOpened + 1)
        SettingLog::LogError("RandomInfoID = " + std::to_string(rD.m_ID) + ", too many lists drawn.");
    if (currentBuild && currentBuild->listsOpened > MaxListsOpened) return;
    auto take = [&](const RandomInfoElement& element) {
        if (element.Type != 1) {
            AppendStage(element, stages);
            return;
        }
        const RandomInfoData* nested = GetRandomInfoData(element.InfoID);
        if (!nested) {
            SettingLog::LogError("RandomInfoID = " + std::to_string(element.InfoID) +
                                 ", Can't get RandomInfoData.");
            return;
        }
        // Opening such a list could only use up the list count, so it is passed over with a log
        // entry.
        if (currentBuild && !currentBuild->canAddStages.count(element.InfoID)) {
            SettingLog::LogError("RandomInfoID = " + std::to_string(element.InfoID) + ", adds no stage.");
            return;
        }
        if (openLists.size() >= MaxListNesting) {
            SettingLog::LogError("RandomInfoID = " + std::to_string(element.InfoID) + ", nests too deep.");
            return;
        }
        // A list may name itself again once it has added a stage: the stage limit ends that
        // growth. Re-entering it with nothing added since it was opened would never end.
        auto open = std::find_if(openLists.rbegin(), openLists.rend(),
                                 [&](const OpenList& o) { return o.id == element.InfoID; });
        // The search runs from the newest entry, so it finds the latest opening of this list. If
        // list 5 was opened at 3 stages and is named again while there are still 3, it is refused;
        // once a fourth has been added it may open again.
        if (open != openLists.rend() && open->stagesAtOpen == stages.size()) {
            SettingLog::LogError("RandomInfoID = " + std::to_string(element.InfoID) +
                                 ", leads back into itself.");
            return;
        }
        // Each push is matched by the pop after the call, so a list named twice side by side is
        // not mistaken for one inside itself.
        openLists.push_back({element.InfoID, stages.size()});
        DrawRandomStages(*nested, stages, openLists);
        openLists.pop_back();
    };

    const std::vector<RandomInfoElement>& elements = rD.randomInfoElements;
    // A count above the number of elements takes all of them in file order and ignores weights. An
    // equal count still goes through the weighted draw, where the order is random and weight 0 is
    // left out.
    if (rD.m_RandomNum > int(elements.size())) {
        for (const RandomInfoElement& element : elements) take(element);
        return;
    }
    // R draws by weight without repetition.
    // Sums in 64 bits: lists built in code are not checked by the reader.
    std::vector<RandomInfoElement> pool = elements;
    int64_t total = 0;
    for (const RandomInfoElement& element : pool) total += element.Chance;
    for (int draw = 0; draw < rD.m_RandomNum; ++draw) {
        if (pool.empty()) continue;
        // The range call works on int, so a larger total is capped at the highest int before the
        // conversion.
        const int64_t r =
            engine::Random::Range(0, int(std::min<int64_t>(total, std::numeric_limits<int>::max())));
        int64_t sum = 0;
        for (size_t i = 0; i < pool.size(); ++i) {
            sum += pool[i].Chance;
            // Picks the first element whose running sum exceeds r. With weights 10, 30, 60 and r =
            // 25 the sums are 10, then 40, so the second is taken. A weight of 0 does not move the
            // sum and so cannot be chosen.
            if (r < sum) {
                RandomInfoElement chosen = pool[i];
                take(chosen);
                // The total shrinks with the pool, which keeps the remaining weights in
                // proportion: after the 30 is taken, 10 and 60 are drawn from a total of 70.
                total -= chosen.Chance;
                pool.erase(pool.begin() + std::ptrdiff_t(i));
                // The erase shifts the later elements down, so the walk stops here and the next
                // draw starts again from the front.
                break;
            }
        }
    }
}

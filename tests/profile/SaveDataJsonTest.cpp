/*
 * Checks the JSON form of the player's save record in both directions, then the rules by which its
 * nested records are built. Most tests send a record or a literal through two small helpers, one
 * writing and one reading, and compare the result with a constructed record. The parameterised
 * suites hold their inputs in tables: one lists text that must be read and what the record holds
 * afterwards, the other lists text that must throw. The last test takes a filled profile through
 * the text, the cipher and a file on disk, so it depends on the shared fixture's data folder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "ProfileTestSupport.h"
#include "data/IOHelper.h"
#include "data/WeaponDefault_Map.h"
#include "profile/PlayerDataSave.h"

namespace {

using Save = PlayerDataSave::SaveData;
using profiletest::ProfileTest;

// Goes through the same serializer that SetData's output is compared with in the last test, so the
// text checked here is what ends up enciphered in the save file.
std::string Json(const Save& s) {
    return IOHelper::SerializeObject(s);
}
// Throws when the text is malformed or a value has the wrong kind, which the refusal suite relies
// on. Keys that are absent leave the constructed value in place.
Save Parse(const std::string& json) {
    return IOHelper::DeserializeObject<Save>(json);
}

// A constructed profile, field by field as the save format lists them.
const char* const FreshProfileJson =
    "{\"UserID\":\"\",\"Gold\":0.0,\"Diamond\":0,\"DiamondRed\":0,\"TechPoint\":[0,0,0],\"ChestIDs\":[],"
    "\"GiftCodeBeUsed\":[],\"OfflineGold\":0.0,\"IdleMapID\":1,\"IdleMapKillNum\":0,\"BossFightTimes\":0,"
    "\"TeamLevel\":1,\"TeamExpNow\":0,\"TeamExpAdditional\":0,\"TeamAwardFlag\":[0,0,0,0],\"SpiritNow\":30,"
    "\"GetSpiritStartTime\":0,\"BuytSpiritTime\":0,\"BActivityInfos\":{},\"HeroInfos\":{},\"WeaponInfos\":{},"
    "\"TurretInfos\":{},\"Records\":{},\"RecordGroupLevels\":{},\"dailyRecords\":[],"
    "\"DailyAchievmentFinishTime\":0,\"TalkFinishList\":[],\"techInfos\":[],\"techGroupLevels\":{},"
    "\"TechWatchAdTime\":0,\"ItemNums\":{},\"GuideTips\":[],\"Shop_ChestOpenTime\":0,"
    "\"Shop_LastGetChestTimesTime\":0,\"Shop_ChestOpenTimes\":0,\"Shop_EquipChestOpenTime\":0,"
    "\"Shop_EquipLastGetChestTimesTime\":0,\"Shop_EquipChestOpenTimes\":0,\"Shop_GetGoldTime\":0,"
    "\"Shop_LastGetGoldTimesTime\":0,\"Shop_GetGoldTimes\":0,\"Shop_LastResetRandomTime\":0,"
    "\"shopRandomItemInfos\":[],\"deckInfos\":[],\"DeckIndex\":0,\"EnableSFX\":true,\"EnableBGM\":true,"
    "\"EnableShake\":true,\"EnableLowMode\":false,\"EnableOnlineSleep\":true,\"EnableAutoShoot\":true,"
    "\"LastRewardTime\":0,\"SystemStartTime\":0,\"SystemLocalDeltaTime\":0,\"TimeCheatWaitTime\":0,"
    "\"NormalFlag\":1,\"CheatTimes\":0,\"TopLevelGift\":0,\"FlyChestNum\":0,\"LastFlyChestTime\":0,"
    "\"FlyChestDailyNum\":0,\"FlyChestDailyNumRefreshTime\":0,\"CantWatchAdsTime\":0,\"BigChestTimes\":-1,"
    "\"BigChestRareIndex1\":0,\"BigChestRareIndex2\":0,\"BigChestURIndex\":0,\"DropChestOpenTime_Ad\":0,"
    "\"TADataTimes\":0,\"TADBTimes\":0,\"APPversion\":0.0,\"SaveLog\":\"\"}";

// Compares the whole text, so a renamed key, a changed order or another number form (0 in place of
// 0.0) fails here even if it would still read back.
TEST(SaveDataJson, ConstructedProfileIsWrittenInTheExactForm) {
    const std::string json = Json(Save{});
    EXPECT_EQ(json, FreshProfileJson);
    // Counts top-level keys. A field added to the save record changes both this number and the
    // literal above.
    EXPECT_EQ(nlohmann::ordered_json::parse(json).size(), 72u);
    EXPECT_EQ(Parse(json), Save{});
}

// Each expected part runs from the key to its closing bracket, so an extra, missing or reordered
// field inside a record breaks the match, while the rest of the profile may vary.
TEST(SaveDataJson, NestedRecordsAreObjectsOfTheirFieldsInOrder) {
    Save s;
    PlayerDataSave::HeroInfo hero(1);
    hero.ChangeLevel(2);
    // The first argument is an index into the item lists and the second the amount, hence
    // [0,0,0,17] in the expected text.
    hero.ChangeItemNum(3, 17);
    s.HeroInfos[1] = hero;
    // The middle argument 0 makes an owned record, not a trial one, so the skill levels stay at 0.
    s.WeaponInfos[4] = PlayerDataSave::WeaponInfo(4, 0, 0);
    s.TurretInfos[10301] = PlayerDataSave::TurretInfo(10301, 0, 1);
    s.deckInfos.emplace_back();
    // The state is written as a number: Lock appears as 2 in the expected text, so renumbering the
    // enum would change the meaning of stored profiles.
    s.techInfos.emplace_back(PlayerDataSave::TechInfo::TechCardState::Lock);
    s.dailyRecords.emplace_back(20001001, 7);
    // The first argument becomes UnlockTime and the second NowTimes; the other fields keep their
    // constructed values.
    s.BActivityInfos[110001] = PlayerDataSave::BActivityInfo(1651334400, 3);
    // Type 2 and ID 9. The stock of 5 in the expected text comes from the constructor.
    s.shopRandomItemInfos.emplace_back(2, 9);
    const std::string json = Json(s);
    for (const char* part :
         {"\"HeroInfos\":{\"1\":{\"ID\":1,\"HeroLevel\":2,\"HeroRank\":0,\"CardNum\":0,\"StarRank\":0,"
          "\"ItemNumList\":[0,0,0,17],\"ItemLevelList\":[0,0,0,0],\"ItemPointList\":[0,0,0,0],"
          "\"SkillLevelList\":[0,0,0,0],\"Check\":0}}",
          "\"WeaponInfos\":{\"4\":{\"ID\":4,\"WeaponRank\":0,\"CardNum\":0,\"SkillLevelList\":[0,0,0,0],"
          "\"Check\":0}}",
          "\"TurretInfos\":{\"10301\":{\"ID\":10301,\"SkillLevelList\":[0,0,0,0],\"Rank\":1,\"Check\":0}}",
          "\"deckInfos\":[{\"Deck_WeaponIds\":[1,0,0],\"Deck_HeroIds\":[1,0,0,-1,-1,-1]}]",
          "\"techInfos\":[{\"Type\":2,\"GroupID\":0,\"StartTime\":0,\"StudyTime\":0,\"AdTimes\":0}]",
          "\"dailyRecords\":[{\"AchID\":20001001,\"AchValue\":7,\"AchRecord\":0.0}]",
          "\"BActivityInfos\":{\"110001\":{\"UnlockTime\":1651334400,\"LevelIndex\":0,\"StarNum\":0,"
          "\"Progress\":0,"
          "\"MaxLevel\":0,\"GoldMost\":0.0,\"ProgressGiftIndex\":0,\"NowTimes\":3,\"GetTimesStartTime\":0,"
          "\"AdCDStartTime\":0,\"LevelRefreshTime\":0,\"ShopRefreshTime\":0,\"ShopItemID\":[],"
          "\"ShopItemState\":[]}}",
          "\"shopRandomItemInfos\":[{\"Type\":2,\"ID\":9,\"ItemNum\":5,\"isSaleOut\":false,\"AdFlag\":false}"
          "]"})
        EXPECT_NE(json.find(part), std::string::npos) << part;
    // The substring checks cover only the written side; this shows that the same text also
    // rebuilds equal records.
    EXPECT_EQ(Parse(json), s);
}

TEST(SaveDataJson, DictionariesKeepInsertionOrderWithDecimalKeys) {
    Save s;
    // The larger key goes in first on purpose. A map sorted by key would write 3 before 10301 and
    // fail the search below.
    s.ItemNums[10301] = 1;
    s.ItemNums[3] = 2;
    s.Records[17] = 2.5;
    // A whole double keeps its fraction part in the text, 1.0 and not 1, unlike the int values in
    // ItemNums.
    s.Records[0] = 1.0;
    const std::string json = Json(s);
    EXPECT_NE(json.find("\"ItemNums\":{\"10301\":1,\"3\":2}"), std::string::npos);
    EXPECT_NE(json.find("\"Records\":{\"17\":2.5,\"0\":1.0}"), std::string::npos);
    const Save back = Parse(json);
    // Stops the test if entries are missing, since begin() is dereferenced on the next line.
    ASSERT_EQ(back.ItemNums.size(), 2u);
    EXPECT_EQ(back.ItemNums.begin()->first, 10301);
    EXPECT_EQ(back.ItemNums.at(3), 2);
}

// Being a trial is not stored, so a trial record that is saved and read back counts as owned, yet
// keeps the rank and skill levels the trial gave it.
TEST(SaveDataJson, TrialFlagNeverReachesTheFile) {
    Save s;
    s.WeaponInfos[5] = PlayerDataSave::WeaponInfo(5, 1, 4);
    s.TurretInfos[10302] = PlayerDataSave::TurretInfo(10302, 1, 2);
    // Makes sure the flag was set to begin with; otherwise the checks for its absence would pass
    // without proving anything.
    ASSERT_TRUE(s.WeaponInfos.at(5).IsTrial());
    const std::string json = Json(s);
    EXPECT_EQ(json.find("TrialFlag"), std::string::npos);
    const Save back = Parse(json);
    EXPECT_FALSE(back.WeaponInfos.at(5).IsTrial());
    EXPECT_FALSE(back.TurretInfos.at(10302).IsTrial());
    EXPECT_EQ(back.WeaponInfos.at(5).WeaponRank, 4);
    EXPECT_EQ(back.WeaponInfos.at(5).SkillLevelList, (std::array<int, 4>{3, 3, 3, 3}));
    EXPECT_EQ(back.TurretInfos.at(10302).Rank, 2);
}

TEST(SaveDataJson, NumbersReadInEveryWrittenForm) {
    Save s;
    s.Gold = 1.5e25;
    s.OfflineGold = 1.5;
    // A float must be written in its own shortest form. Widened to double first, it would print as
    // 0.54000002 and more digits; the comma in the search below rules that out.
    s.APPversion = 0.54f;
    const std::string json = Json(s);
    EXPECT_NE(json.find("\"Gold\":1.5e+25"), std::string::npos);
    EXPECT_NE(json.find("\"OfflineGold\":1.5"), std::string::npos);
    EXPECT_NE(json.find("\"APPversion\":0.54,"), std::string::npos);
    const Save back = Parse(json);
    EXPECT_EQ(back.Gold, 1.5e25);
    EXPECT_EQ(back.APPversion, 0.54f);
    // An exponent with a capital E is read too, although the writer uses the lower-case form.
    EXPECT_EQ(Parse("{\"Gold\":1.2345E+25}").Gold, 1.2345e25);
    EXPECT_EQ(Parse("{\"Gold\":7}").Gold, 7.0);
    // A fraction part is accepted for an int when the value is whole. 1.5 for the same field is
    // refused in the cases further down.
    EXPECT_EQ(Parse("{\"Diamond\":7.0}").Diamond, 7);
    // The ends of the ranges written with a fraction part still read.
    EXPECT_EQ(Parse("{\"Diamond\":-2147483648.0}").Diamond, std::numeric_limits<int>::min());
    EXPECT_EQ(Parse("{\"LastRewardTime\":-9223372036854775808.0}").LastRewardTime,
              std::numeric_limits<int64_t>::min());
}

// A reading case: JSON text and what the record must hold afterwards.
struct ReadCase {
    // Becomes the test's name through the generator at the end of the suite, so it must be unique
    // and made of letters and digits.
    const char* name;
    const char* json;
    // Holds the expectations. A failed ASSERT inside leaves just this function, which is enough
    // because the test body does nothing after calling it.
    std::function<void(const Save&)> check;
};
// GoogleTest finds this by argument lookup and shows the name in failure output instead of the
// struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveDataReading : public ::testing::TestWithParam<ReadCase> {};

// Reading overlays the text on a constructed record, so a profile saved before a field existed
// gets that field's starting value and not zero.
TEST_P(SaveDataReading, StartsFromTheConstructedRecord) {
    GetParam().check(Parse(GetParam().json));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SaveDataReading,
    ::testing::Values(
        ReadCase{"MissingKeysKeepConstructedValues", "{\"Gold\":2.0}",
                 [](const Save& s) {
                     // The constructed values -1, 30, true and 1 differ from a zeroed record, so a
                     // reader that cleared absent fields would be caught here.
                     EXPECT_EQ(s.BigChestTimes, -1);
                     EXPECT_EQ(s.SpiritNow, 30);
                     EXPECT_FALSE(s.EnableLowMode);
                     EXPECT_TRUE(s.EnableAutoShoot);
                     EXPECT_EQ(s.NormalFlag, 1);
                     EXPECT_EQ(s.Gold, 2.0);
                 }},
        ReadCase{"TurretWithoutRankIsRankOne", "{\"TurretInfos\":{\"10301\":{\"ID\":10301}}}",
                 [](const Save& s) { EXPECT_EQ(s.TurretInfos.at(10301).Rank, 1); }},
        ReadCase{"ShopSlotWithoutStockHoldsFive", "{\"shopRandomItemInfos\":[{\"Type\":2,\"ID\":7}]}",
                 [](const Save& s) {
                     ASSERT_EQ(s.shopRandomItemInfos.size(), 1u);
                     EXPECT_EQ(s.shopRandomItemInfos[0].ItemNum, 5);
                     EXPECT_EQ(s.shopRandomItemInfos[0].ID, 7);
                 }},
        ReadCase{"ResearchSlotWithoutTypeIsStudying", "{\"techInfos\":[{\"GroupID\":3}]}",
                 [](const Save& s) {
                     ASSERT_EQ(s.techInfos.size(), 1u);
                     EXPECT_EQ(s.techInfos[0].Type, PlayerDataSave::TechInfo::TechCardState::Studying);
                 }},
        ReadCase{"UnknownKeysAreIgnored", "{\"Future\":{\"a\":1},\"Diamond\":4}",
                 [](const Save& s) { EXPECT_EQ(s.Diamond, 4); }},
        ReadCase{"NullReadsAsAbsent",
                 "{\"SpiritNow\":null,\"ChestIDs\":null,\"UserID\":null,\"HeroInfos\":null}",
                 [](const Save& s) {
                     // Null leaves the constructed 30 in place; it neither becomes 0 nor fails the
                     // read.
                     EXPECT_EQ(s.SpiritNow, 30);
                     EXPECT_TRUE(s.ChestIDs.empty());
                     EXPECT_EQ(s.UserID, "");
                     EXPECT_TRUE(s.HeroInfos.empty());
                 }},
        ReadCase{"ListsAreReplacedWhole", "{\"ChestIDs\":[4,4,2],\"GuideTips\":[]}",
                 [](const Save& s) {
                     // Order and duplicates survive: both 4s are kept, because the list is not
                     // treated as a set.
                     EXPECT_EQ(s.ChestIDs, (std::vector<int>{4, 4, 2}));
                 }},
        ReadCase{"ShortFixedArraysKeepConstructedTail",
                 "{\"TechPoint\":[5],\"deckInfos\":[{\"Deck_WeaponIds\":[],\"Deck_HeroIds\":[7,8]}],"
                 "\"HeroInfos\":{\"2\":{\"ID\":2,\"SkillLevelList\":[9]}}}",
                 [](const Save& s) {
                     // Elements are overwritten from the front. One element given for three slots
                     // sets the first and leaves the other two as constructed.
                     EXPECT_EQ(s.TechPoint, (std::array<int, 3>{5, 0, 0}));
                     EXPECT_EQ(s.deckInfos.at(0).Deck_WeaponIds, (std::array<int, 3>{1, 0, 0}));
                     // A constructed deck holds 1,0,0,-1,-1,-1. The two given ids replace the
                     // first two, and the tail 0,-1,-1,-1 stays.
                     EXPECT_EQ(s.deckInfos.at(0).Deck_HeroIds, (std::array<int, 6>{7, 8, 0, -1, -1, -1}));
                     EXPECT_EQ(s.HeroInfos.at(2).SkillLevelList, (std::array<int, 4>{9, 0, 0, 0}));
                 }},
        ReadCase{"LongFixedArraysAreCut", "{\"TechPoint\":[1,2,3,4,5],\"TeamAwardFlag\":[1,1,1,1,1,1]}",
                 [](const Save& s) {
                     // Extra elements are dropped without an error: 4 and 5 have no slot in an
                     // array of three.
                     EXPECT_EQ(s.TechPoint, (std::array<int, 3>{1, 2, 3}));
                     EXPECT_EQ(s.TeamAwardFlag, (std::array<int, 4>{1, 1, 1, 1}));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    const char* json;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveDataRefusal : public ::testing::TestWithParam<RefusedCase> {};

// Catches by the common base class, so the exact exception type is left open; what matters is that
// no half-read record is returned.
TEST_P(SaveDataRefusal, ValueOfTheWrongKindFailsTheRead) {
    EXPECT_THROW(Parse(GetParam().json), std::exception);
}

// The limits need care: the largest 64-bit integer rounds up to 2^63 as a double, so a check for
// "greater than the maximum" made in doubles would let 9223372036854775808.0 through.
INSTANTIATE_TEST_SUITE_P(
    Values, SaveDataRefusal,
    ::testing::Values(RefusedCase{"TextForGold", "{\"Gold\":\"lots\"}"},
                      RefusedCase{"FractionForAnInt", "{\"Diamond\":1.5}"},
                      RefusedCase{"IntOutOfRange", "{\"Diamond\":3000000000}"},
                      // 2^31 and 2^63 written with a fraction part: one past the top.
                      RefusedCase{"IntJustPastTheTop", "{\"Diamond\":2147483648.0}"},
                      RefusedCase{"LongJustPastTheTop", "{\"LastRewardTime\":9223372036854775808.0}"},
                      RefusedCase{"GoldPastTheDoubleRange", "{\"Gold\":1e999}"},
                      RefusedCase{"LongFarBelowTheBottom", "{\"LastRewardTime\":-1e19}"},
                      RefusedCase{"ObjectForAList", "{\"ChestIDs\":{}}"},
                      RefusedCase{"ArrayAtTheTop", "[1,2]"}, RefusedCase{"NotJson", "{\"Gold\":"}),
    [](const auto& info) { return std::string(info.param.name); });

// A slot starts with a stock of 5, and the ratio rises by 0.2 for each item gone from it. With 2
// left, 3 were sold.
TEST(SaveRecords, ShopSlotPriceGrowsWithWhatWasSold) {
    PlayerDataSave::ShopRandomItemInfo slot(1, 2);
    EXPECT_FLOAT_EQ(slot.CheckRatio(), 1.0001f);
    slot.ItemNum = 2;
    EXPECT_FLOAT_EQ(slot.CheckRatio(), 1.6001f);  // 0.2 x 3 + 1.0001
    slot.isSaleOut = true;
    // Reset must also refill the stock and clear the sold-out mark, since the slot is compared
    // with a newly constructed one.
    slot.Reset(4, 8);
    EXPECT_EQ(slot, PlayerDataSave::ShopRandomItemInfo(4, 8));
}

// The second constructor argument picks the kind. 0 is owned and ignores the rank passed, so 7
// gives rank 0; 1 is a trial with the rank passed and all skills at 3; 2 takes a weapon from the
// preset deck.
TEST(SaveRecords, TrialRecordsTakeTheirRankAndSkills) {
    const PlayerDataSave::WeaponInfo owned(3, 0, 7);
    EXPECT_FALSE(owned.IsTrial());
    EXPECT_EQ(owned.WeaponRank, 0);
    const PlayerDataSave::TurretInfo turret(10302, 1, 4);
    EXPECT_TRUE(turret.IsTrial());
    EXPECT_EQ(turret.Rank, 4);
    EXPECT_EQ(turret.SkillLevelList, (std::array<int, 4>{3, 3, 3, 3}));
    // For a turret, kind 2 does not use the rank passed: 4 goes in and the rank is 1.
    EXPECT_EQ(PlayerDataSave::TurretInfo(10302, 2, 4).Rank, 1);

    // A preset deck weapon takes the preset's rank and first four skill levels.
    const WeaponDefault_Map preset(7, 1, 2, 3, 4, -1, 5);
    // The callback is shared by all weapon records and must be set before they are constructed. It
    // captures the local preset by reference and returns null for ids the preset lacks.
    PlayerDataSave::WeaponInfo::TrialDeckWeapon = [&](int id) { return id == 7 ? &preset : nullptr; };
    const PlayerDataSave::WeaponInfo fromPreset(7, 2, 0);
    const PlayerDataSave::WeaponInfo notInPreset(8, 2, 0);
    // Cleared before the expectations, because the callback refers to a local that ends with this
    // test. The records keep what they took during construction.
    PlayerDataSave::WeaponInfo::TrialDeckWeapon = nullptr;
    EXPECT_TRUE(fromPreset.IsTrial());
    EXPECT_EQ(fromPreset.WeaponRank, 5);
    // The preset's fifth value, -1, is left out, and its last one, 5, became the rank.
    EXPECT_EQ(fromPreset.SkillLevelList, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(notInPreset.IsTrial());
    // An id missing from the preset still gives a trial record, at rank 0.
    EXPECT_EQ(notInPreset.WeaponRank, 0);
}

// Every field away from its constructed value, and every record kind present.
Save FullProfile() {
    Save s;
    s.UserID = "U5123456789ABCDEFG";
    // A quarter is exact in binary, so the equality checks after the round trip need no tolerance.
    s.Gold = 123456789.25;
    s.Diamond = 4321;
    s.DiamondRed = 77;
    s.TechPoint = {1, 2, 3};
    s.ChestIDs = {2, 3, 6};
    s.GiftCodeBeUsed = {100, 200};
    s.OfflineGold = 5.5;
    // Idle map 150 in its stored form, the id less 99999. This gives -99849, so a negative int
    // goes through the text as well.
    s.IdleMapID = 150 - 99999;
    s.IdleMapKillNum = 12;
    s.BossFightTimes = 3;
    s.TeamLevel = 9;
    s.TeamExpNow = 40;
    s.TeamExpAdditional = 4;
    s.TeamAwardFlag = {1, 0, 1, 0};
    s.SpiritNow = 12;
    s.GetSpiritStartTime = 1700000001;
    s.BuytSpiritTime = 1700000002;
    PlayerDataSave::BActivityInfo event(1651334400, 5);
    event.LevelIndex = 2;
    event.GoldMost = 99.5;
    event.ShopItemID = {3, 4};
    event.ShopItemState = {0, 1};
    s.BActivityInfos[110001] = event;
    PlayerDataSave::HeroInfo hero(2);
    hero.ChangeLevel(30);
    hero.ChangeStarRank(2);
    hero.ChangeItemLevel(1, 3);
    hero.ChangeItemPoint(2, 44);
    hero.Check = 1;
    s.HeroInfos[2] = hero;
    // Added after hero 2, so the keys are not in ascending order.
    s.HeroInfos[1] = PlayerDataSave::HeroInfo(1);
    PlayerDataSave::WeaponInfo weapon(6, 0, 0);
    weapon.ChangeRank(4);
    weapon.ChangeCardNum(13);
    weapon.SkillLevelList = {1, 2, 0, 3};
    s.WeaponInfos[6] = weapon;
    PlayerDataSave::TurretInfo turret(10301, 0, 1);
    turret.ChangeSkillLv(2, 5);
    turret.ChangeRank(3);
    s.TurretInfos[10301] = turret;
    s.Records[0] = 1234;
    s.Records[17] = 60.5;
    s.RecordGroupLevels[3] = 2;
    PlayerDataSave::DailyRecord daily(20001001, 6);
    daily.AchRecord = 3.25;
    s.dailyRecords = {daily};
    s.DailyAchievmentFinishTime = 1700000003;
    s.TalkFinishList = {1, 5};
    PlayerDataSave::TechInfo tech(PlayerDataSave::TechInfo::TechCardState::Studying);
    tech.GroupID = 101;
    tech.StartTime = 1700000004;
    tech.StudyTime = 600;
    tech.AdTimes = 1;
    s.techInfos = {tech, PlayerDataSave::TechInfo(PlayerDataSave::TechInfo::TechCardState::Available),
                   PlayerDataSave::TechInfo(PlayerDataSave::TechInfo::TechCardState::Lock)};
    s.techGroupLevels[101] = 4;
    s.TechWatchAdTime = 1700000005;
    s.ItemNums[211] = 3;
    s.GuideTips = {2};
    // The shop times and counts run from 11 to 20 without a repeat, so a value read into a
    // neighbouring field breaks the comparison.
    s.Shop_ChestOpenTime = 11;
    s.Shop_LastGetChestTimesTime = 12;
    s.Shop_ChestOpenTimes = 13;
    s.Shop_EquipChestOpenTime = 14;
    s.Shop_EquipLastGetChestTimesTime = 15;
    s.Shop_EquipChestOpenTimes = 16;
    s.Shop_GetGoldTime = 17;
    s.Shop_LastGetGoldTimesTime = 18;
    s.Shop_GetGoldTimes = 19;
    s.Shop_LastResetRandomTime = 20;
    PlayerDataSave::ShopRandomItemInfo slot(3, 8);
    slot.ItemNum = 2;
    slot.AdFlag = true;
    s.shopRandomItemInfos = {slot};
    PlayerDataSave::DeckInfo deck;
    deck.Deck_WeaponIds = {6, 1, 0};
    deck.Deck_HeroIds = {1, 2, 0, 0, -1, -1};
    // One filled deck and four constructed ones, five in all.
    s.deckInfos = {deck, {}, {}, {}, {}};
    s.DeckIndex = 0;
    // The six switches are each set opposite to their constructed value, so one that was not
    // written or read would show.
    s.EnableSFX = false;
    s.EnableBGM = false;
    s.EnableShake = false;
    s.EnableLowMode = true;
    s.EnableOnlineSleep = false;
    s.EnableAutoShoot = false;
    s.LastRewardTime = 1700000006;
    s.SystemStartTime = 1690000000;
    s.SystemLocalDeltaTime = -3;
    s.TimeCheatWaitTime = 21;
    s.NormalFlag = 0;
    s.CheatTimes = 2;
    s.TopLevelGift = 3;
    s.FlyChestNum = 1;
    s.LastFlyChestTime = 22;
    s.FlyChestDailyNum = 7;
    s.FlyChestDailyNumRefreshTime = 23;
    s.CantWatchAdsTime = 24;
    s.BigChestTimes = 4;
    s.BigChestRareIndex1 = 5;
    s.BigChestRareIndex2 = 6;
    s.BigChestURIndex = 7;
    s.DropChestOpenTime_Ad = 25;
    s.TADataTimes = 1;
    s.TADBTimes = 2;
    s.APPversion = 0.54f;
    s.SaveLog = "";
    return s;
}

// Each stage is checked by itself before the file is used, so a failure points at the text, the
// cipher or the file access.
TEST_F(ProfileTest, FullProfileComesBackThroughJsonCipherAndFile) {
    const Save full = FullProfile();
    const std::string json = Json(full);
    EXPECT_EQ(Parse(json), full);

    // Enciphering the same text must give the same result each time, because the file written
    // below is compared with this string byte for byte.
    const std::string cipher = IOHelper::EncryptSaveText(json, true);
    EXPECT_EQ(IOHelper::DecryptSaveText(cipher, true), json);

    WriteBytes("probe", "");  // makes the folder
    const std::string file = SaveFile("GameDataNew.sav").string();
    IOHelper::SetData(file, full, true);
    EXPECT_EQ(ReadBytes("GameDataNew.sav"), cipher);  // one line, nothing after it
    EXPECT_EQ(IOHelper::GetData<Save>(file, true), full);
}

}  // namespace

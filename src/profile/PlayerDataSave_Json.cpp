// The JSON form of the save file: keys in declaration order, int-keyed dictionaries as objects in
// insertion order. Reading starts from the constructed record; a present key sets its field, an
// absent key (or null) keeps it, an unknown key is ignored. A value of the wrong kind fails the load.
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "data/SettingLog.h"
#include "profile/PlayerDataSave.h"

namespace {

using Json = nlohmann::ordered_json;
using P = PlayerDataSave;

// Throwing here abandons the whole load. The text joins the place and the complaint, as in "save:
// HeroInfo.ID is out of range". The noreturn mark is what lets ReadInteger end on a call to this
// without a return statement.
[[noreturn]] void Refuse(const std::string& where, const char* what) {
    throw std::runtime_error("save: " + where + " " + what);
}

template <class I>
I ReadInteger(const Json& value, const std::string& where) {
    if (value.is_number_integer()) {
        // is_number_integer covers both the signed and the unsigned store of the parser.
        if (value.is_number_unsigned()) {
            // Non-negative literals arrive in this form. Comparing as uint64_t matters:
            // 9223372036854775808 read through int64_t would turn negative and could slip past an
            // upper bound check.
            const auto u = value.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<I>::max())) Refuse(where, "is out of range");
            return I(u);
        }
        // Negative literals end up here, as do integers stored as signed by code. The limits are
        // widened to int64_t so that, for I = int, -2147483649 is compared exactly and refused.
        // For I = int64_t the test can never fail.
        const auto s = value.get<int64_t>();
        if (s < int64_t(std::numeric_limits<I>::min()) || s > int64_t(std::numeric_limits<I>::max()))
            Refuse(where, "is out of range");
        return I(s);
    }
    // Integer literals too large for 64 bits are also stored as floating point, so they come
    // through here and are refused by the range test.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Whole numbers written with a fraction part (5.0) read; 5.5 does not.
        if (d != std::trunc(d)) Refuse(where, "is not a whole number");
        // The top as a double rounds up to 2^63 for int64_t: compare against the exact 2^(bits-1).
        const double bottom = double(std::numeric_limits<I>::min());
        // For int the accepted span is -2147483648.0 up to but not including 2147483648.0, so
        // 2147483647.0 passes. The test must come before the cast, because converting an
        // out-of-range double to an integer is undefined behaviour. Infinity gets through the
        // trunc comparison above and is stopped here.
        if (!(d >= bottom && d < -bottom)) Refuse(where, "is out of range");
        return I(d);
    }
    Refuse(where, "is not a number");
}

// Reads the fields of one JSON object into a record that already holds its constructed values.
class Reader {
public:
    // The name is used only to build error messages. The kind check happens once here, so the Read
    // overloads can look up keys without testing for an object again.
    Reader(const Json& object, std::string record) : j_(object), record_(std::move(record)) {
        if (!j_.is_object()) Refuse(record_, "is not a JSON object");
    }

    // The value under key, or null when the key is absent or null.
    const Json* Get(const char* key) const {
        // The pointer returned refers into the parsed tree, so it is valid only while that tree
        // lives unchanged. Treating null like an absent key here is what gives every Read overload
        // the same rule of keeping the old value.
        auto it = j_.find(key);
        return it == j_.end() || it->is_null() ? nullptr : &*it;
    }
    std::string Where(const char* key) const { return record_ + "." + key; }

    // The overload is chosen by the C++ type of the field, so changing a field's type also changes
    // which JSON kinds are accepted for it. The assignment happens after ReadInteger returns, so a
    // refused value leaves the field untouched.
    void Read(const char* key, int& out) const {
        if (const Json* v = Get(key)) out = ReadInteger<int>(*v, Where(key));
    }
    void Read(const char* key, int64_t& out) const {
        if (const Json* v = Get(key)) out = ReadInteger<int64_t>(*v, Where(key));
    }
    // Integers are accepted as well as fractions, so 12 reads as 12.0.
    void Read(const char* key, double& out) const {
        if (const Json* v = Get(key)) {
            if (!v->is_number()) Refuse(Where(key), "is not a number");
            // 1e999 reads as infinity, which the writer could only store as null: the value would be lost.
            if (!std::isfinite(v->get<double>())) Refuse(Where(key), "is out of range");
            out = v->get<double>();
        }
    }
    void Read(const char* key, float& out) const {
        if (const Json* v = Get(key)) {
            if (!v->is_number()) Refuse(Where(key), "is not a number");
            // The range is tested as a double because narrowing a value beyond the float range is
            // undefined behaviour. Infinity also exceeds the limit and is refused. A value such as
            // 0.54 is not exact in either type; the cast rounds it to 0.54f.
            const double d = v->get<double>();
            if (std::abs(d) > double(std::numeric_limits<float>::max()))
                Refuse(Where(key), "is out of range");
            out = float(d);
        }
    }
    void Read(const char* key, bool& out) const {
        if (const Json* v = Get(key)) {
            // Numbers are not taken as flags: 0 or 1 in place of false or true fails the load.
            if (!v->is_boolean()) Refuse(Where(key), "is not true or false");
            out = v->get<bool>();
        }
    }
    void Read(const char* key, std::string& out) const {
        if (const Json* v = Get(key)) {
            if (!v->is_string()) Refuse(Where(key), "is not a string");
            out = v->get<std::string>();
        }
    }
    // A fixed array takes the first entries given; missing ones keep their constructed values and
    // extra ones are dropped, so an edited file never makes the game index past the array.
    template <size_t N>
    void Read(const char* key, std::array<int, N>& out) const {
        if (const Json* v = Get(key)) {
            const Json& list = Array(*v, key);
            // With N = 3 and the list [7, null], entry 0 becomes 7 while entries 1 and 2 keep
            // their constructed values. An error in an entry names the key, not the position.
            for (size_t i = 0; i < N && i < list.size(); ++i)
                if (!list[i].is_null()) out[i] = ReadInteger<int>(list[i], Where(key));
        }
    }
    // Unlike the fixed array, a list given in the file replaces the constructed one entirely, so
    // [] empties it while an absent key leaves it alone. This non-template overload wins over the
    // record template below for vectors of int.
    void Read(const char* key, std::vector<int>& out) const {
        if (const Json* v = Get(key)) {
            const Json& list = Array(*v, key);
            // Cleared only after the array check, so a value of the wrong kind throws before the
            // old contents are lost.
            out.clear();
            out.reserve(list.size());
            // A null becomes 0 instead of being dropped, so later entries keep their index: [4,
            // null, 6] reads as 4, 0, 6.
            for (const Json& e : list) out.push_back(e.is_null() ? 0 : ReadInteger<int>(e, Where(key)));
        }
    }
    // A list of records; a null entry reads as a constructed record so positions are kept.
    template <class R>
    void Read(const char* key, std::vector<R>& out) const {
        if (const Json* v = Get(key)) {
            const Json& list = Array(*v, key);
            out.clear();
            out.reserve(list.size());
            for (const Json& e : list) {
                // A new record for each entry, so a key missing from one entry falls back to the
                // constructed value and not to the value of the entry before it.
                R record;
                // The overload is found through the argument types when the template is
                // instantiated, which is why the from_json functions can stand further down. It
                // builds its own Reader, so an error inside an entry is reported as "HeroInfo.ID"
                // without the name of the outer key.
                if (!e.is_null()) from_json(e, record);
                out.push_back(std::move(record));
            }
        }
    }
    template <class V>
    void Read(const char* key, P::Dictionary<V>& out) const {
        const Json* v = Get(key);
        if (!v) return;
        if (!v->is_object()) Refuse(Where(key), "is not a JSON object");
        // The contents given replace the constructed entries rather than merging with them, so {}
        // leaves the dictionary empty.
        out.clear();
        for (auto it = v->begin(); it != v->end(); ++it) {
            int id = 0;
            const std::string& text = it.key();
            // from_chars ignores the locale and accepts neither leading spaces nor a plus sign.
            // The id must use up the whole key: "12" and "-3" pass, "12a" stops before the end,
            // and "99999999999" sets an out-of-range error. Only a bad key is skipped with a log
            // line; a bad value under a good key still fails the load.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
            if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
                SettingLog::Log("Save: skipped the entry \"" + text + "\" of " + Where(key) + ": not an id");
                continue;
            }
            // Starts from the constructed or zero value, which is what gets stored when the entry
            // is null. The id is therefore kept even though it carries no data.
            V value{};
            ReadValue(it.value(), value, Where(key));
            // The value is stored only once it has been read in full. Keys that parse to the same
            // number, such as "7" and "07", address the same entry, and the later assignment
            // stands.
            out[id] = std::move(value);
        }
    }

private:
    // Hands back its own argument, so callers can check the kind and bind the list in one
    // statement. The reference points into the parsed tree and copies nothing.
    const Json& Array(const Json& v, const char* key) const {
        if (!v.is_array()) Refuse(Where(key), "is not a JSON array");
        return v;
    }
    // The int and double overloads are preferred over the template below for those value types. A
    // dictionary holding another scalar type needs its own overload here to get the same kind and
    // range checks.
    static void ReadValue(const Json& v, int& out, const std::string& where) {
        if (!v.is_null()) out = ReadInteger<int>(v, where);
    }
    static void ReadValue(const Json& v, double& out, const std::string& where) {
        if (v.is_null()) return;
        if (!v.is_number()) Refuse(where, "is not a number");
        if (!std::isfinite(v.get<double>())) Refuse(where, "is out of range");
        out = v.get<double>();
    }
    // The place name goes unused because the record's from_json reports errors under its own
    // record name.
    template <class R>
    static void ReadValue(const Json& v, R& out, const std::string&) {
        if (!v.is_null()) from_json(v, out);
    }

    // Held by reference, so the JSON object must outlive the Reader. The from_json functions keep
    // to this by making the Reader a local variable.
    const Json& j_;
    std::string record_;
};

// JSON keys must be strings, so the id is written as decimal text, which from_chars turns back
// into the same number on reading. Assigning the value converts records through their to_json.
template <class V>
Json DictionaryJson(const P::Dictionary<V>& d) {
    // Made an object up front so that an empty dictionary is written as {} and not null. On
    // reading, {} clears the entries whereas null would keep the constructed ones.
    Json object = Json::object();
    for (const auto& [id, value] : d) object[std::to_string(id)] = value;
    return object;
}

// The shortest decimal that reads back as the same float, so 0.54f is written 0.54, not the
// widened 0.5400000214576721.
double FloatForJson(float f) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, f);
    // The widened value is the fallback in case formatting fails.
    double d = f;
    // to_chars adds no terminating zero, so the parse is bounded by end. For 0.54f the text is
    // "0.54", and parsing it as a double gives the double nearest 0.54, which the JSON writer
    // prints as 0.54.
    if (ec == std::errc()) std::from_chars(text, end, d);
    return d;
}

}  // namespace

namespace {

// Each record's fields are listed once and serve both the writer and the reader, so the two
// directions cannot drift apart.
struct FieldWriter {
    // Being a reference, this can be written through even though the call operator is const. The
    // operator has to be const because the field lists take their visitor as const F&, which lets
    // a temporary be passed.
    Json& j;
    template <class T>
    void operator()(const char* key, const T& value) const {
        j[key] = value;
    }
};

// Overload resolution on T picks the matching Reader::Read, so a field type without an overload,
// such as an enum, does not compile in a shared list.
struct FieldReader {
    const Reader& r;
    template <class T>
    void operator()(const char* key, T& value) const {
        r.Read(key, value);
    }
};

}  // namespace

// R is deduced as const HeroInfo when writing and as HeroInfo when reading, so one list serves
// both. The order of calls sets the key order in the file, while reading goes by name. Renaming a
// key string makes existing saves ignore the old entry and keep the constructed value.
template <class R, class F>
void HeroInfoFields(R& v, const F& f) {
    f("ID", v.ID);
    f("HeroLevel", v.HeroLevel);
    f("HeroRank", v.HeroRank);
    f("CardNum", v.CardNum);
    f("StarRank", v.StarRank);
    f("ItemNumList", v.ItemNumList);
    f("ItemLevelList", v.ItemLevelList);
    f("ItemPointList", v.ItemPointList);
    f("SkillLevelList", v.SkillLevelList);
    f("Check", v.Check);
}

void to_json(Json& j, const P::HeroInfo& v) {
    // Replaces whatever j held before, since assigning by key into a JSON value that is neither
    // null nor an object throws.
    j = Json::object();
    HeroInfoFields(v, FieldWriter{j});
}

void from_json(const Json& j, P::HeroInfo& v) {
    // Needs a name of its own because FieldReader stores a reference to it.
    Reader r(j, "HeroInfo");
    HeroInfoFields(v, FieldReader{r});
}

template <class R, class F>
void WeaponInfoFields(R& v, const F& f) {
    f("ID", v.ID);
    f("WeaponRank", v.WeaponRank);
    f("CardNum", v.CardNum);
    f("SkillLevelList", v.SkillLevelList);
    f("Check", v.Check);
}

void to_json(Json& j, const P::WeaponInfo& v) {
    j = Json::object();
    WeaponInfoFields(v, FieldWriter{j});
}

void from_json(const Json& j, P::WeaponInfo& v) {
    Reader r(j, "WeaponInfo");
    WeaponInfoFields(v, FieldReader{r});
}

template <class R, class F>
void TurretInfoFields(R& v, const F& f) {
    f("ID", v.ID);
    f("SkillLevelList", v.SkillLevelList);
    f("Rank", v.Rank);
    f("Check", v.Check);
}

void to_json(Json& j, const P::TurretInfo& v) {
    j = Json::object();
    TurretInfoFields(v, FieldWriter{j});
}

void from_json(const Json& j, P::TurretInfo& v) {
    Reader r(j, "TurretInfo");
    TurretInfoFields(v, FieldReader{r});
}

// The underscores belong to the stored keys.
template <class R, class F>
void DeckInfoFields(R& v, const F& f) {
    f("Deck_WeaponIds", v.Deck_WeaponIds);
    f("Deck_HeroIds", v.Deck_HeroIds);
}

void to_json(Json& j, const P::DeckInfo& v) {
    j = Json::object();
    DeckInfoFields(v, FieldWriter{j});
}

void from_json(const Json& j, P::DeckInfo& v) {
    Reader r(j, "DeckInfo");
    DeckInfoFields(v, FieldReader{r});
}

// Written out by hand instead of through a shared list, because Type is an enum and is stored as
// its integer value. Renumbering the enumerators would change what existing saves mean.
void to_json(Json& j, const P::TechInfo& v) {
    j = Json::object();
    j["Type"] = int(v.Type);
    j["GroupID"] = v.GroupID;
    j["StartTime"] = v.StartTime;
    j["StudyTime"] = v.StudyTime;
    j["AdTimes"] = v.AdTimes;
}

void from_json(const Json& j, P::TechInfo& v) {
    Reader r(j, "TechInfo");
    // Seeded with the current state, so that when the key is absent the cast below puts the same
    // state back. The detour through an int is needed because no Read overload takes the enum.
    int type = int(v.Type);
    r.Read("Type", type);
    v.Type = P::TechInfo::TechCardState(type);
    r.Read("GroupID", v.GroupID);
    r.Read("StartTime", v.StartTime);
    r.Read("StudyTime", v.StudyTime);
    r.Read("AdTimes", v.AdTimes);
}

template <class R, class F>
void DailyRecordFields(R& v, const F& f) {
    f("AchID", v.AchID);
    f("AchValue", v.AchValue);
    f("AchRecord", v.AchRecord);
}

void to_json(Json& j, const P::DailyRecord& v) {
    j = Json::object();
    DailyRecordFields(v, FieldWriter{j});
}

void from_json(const Json& j, P::DailyRecord& v) {
    Reader r(j, "DailyRecord");
    DailyRecordFields(v, FieldReader{r});
}

template <class R, class F>
void BActivityInfoFields(R& v, const F& f) {
    f("UnlockTime", v.UnlockTime);
    f("LevelIndex", v.LevelIndex);
    f("StarNum", v.StarNum);
    f("Progress", v.Progress);
    f("MaxLevel", v.MaxLevel);
    f("GoldMost", v.GoldMost);
    f("ProgressGiftIndex", v.ProgressGiftIndex);
    f("NowTimes", v.NowTimes);
    f("GetTimesStartTime", v.GetTimesStartTime);
    f("AdCDStartTime", v.AdCDStartTime);
    f("LevelRefreshTime", v.LevelRefreshTime);
    f("ShopRefreshTime", v.ShopRefreshTime);
    f("ShopItemID", v.ShopItemID);
    f("ShopItemState", v.ShopItemState);
}

void to_json(Json& j, const P::BActivityInfo& v) {
    j = Json::object();
    BActivityInfoFields(v, FieldWriter{j});
}

void from_json(const Json& j, P::BActivityInfo& v) {
    Reader r(j, "BActivityInfo");
    BActivityInfoFields(v, FieldReader{r});
}

// Type can pass through the shared list here, unlike the one in TechInfo, because its type has a
// matching Read overload.
template <class R, class F>
void ShopRandomItemInfoFields(R& v, const F& f) {
    f("Type", v.Type);
    f("ID", v.ID);
    f("ItemNum", v.ItemNum);
    f("isSaleOut", v.isSaleOut);
    f("AdFlag", v.AdFlag);
}

void to_json(Json& j, const P::ShopRandomItemInfo& v) {
    j = Json::object();
    ShopRandomItemInfoFields(v, FieldWriter{j});
}

void from_json(const Json& j, P::ShopRandomItemInfo& v) {
    Reader r(j, "ShopRandomItemInfo");
    ShopRandomItemInfoFields(v, FieldReader{r});
}

// SaveData keeps separate lists for writing and reading, since writing needs conversions that
// FieldWriter does not make. A new field must be added to both functions under the same key: left
// out here it is never saved, and left out of from_json it returns to its constructed value on
// each load.
void to_json(Json& j, const P::SaveData& v) {
    j = Json::object();
    j["UserID"] = v.UserID;
    j["Gold"] = v.Gold;
    j["Diamond"] = v.Diamond;
    j["DiamondRed"] = v.DiamondRed;
    j["TechPoint"] = v.TechPoint;
    j["ChestIDs"] = v.ChestIDs;
    j["GiftCodeBeUsed"] = v.GiftCodeBeUsed;
    j["OfflineGold"] = v.OfflineGold;
    j["IdleMapID"] = v.IdleMapID;
    j["IdleMapKillNum"] = v.IdleMapKillNum;
    j["BossFightTimes"] = v.BossFightTimes;
    j["TeamLevel"] = v.TeamLevel;
    j["TeamExpNow"] = v.TeamExpNow;
    j["TeamExpAdditional"] = v.TeamExpAdditional;
    j["TeamAwardFlag"] = v.TeamAwardFlag;
    j["SpiritNow"] = v.SpiritNow;
    j["GetSpiritStartTime"] = v.GetSpiritStartTime;
    j["BuytSpiritTime"] = v.BuytSpiritTime;
    // Goes through DictionaryJson to get an object keyed by id, the only shape the dictionary
    // overload of Read accepts.
    j["BActivityInfos"] = DictionaryJson(v.BActivityInfos);
    j["HeroInfos"] = DictionaryJson(v.HeroInfos);
    j["WeaponInfos"] = DictionaryJson(v.WeaponInfos);
    j["TurretInfos"] = DictionaryJson(v.TurretInfos);
    j["Records"] = DictionaryJson(v.Records);
    j["RecordGroupLevels"] = DictionaryJson(v.RecordGroupLevels);
    j["dailyRecords"] = v.dailyRecords;
    j["DailyAchievmentFinishTime"] = v.DailyAchievmentFinishTime;
    j["TalkFinishList"] = v.TalkFinishList;
    j["techInfos"] = v.techInfos;
    j["techGroupLevels"] = DictionaryJson(v.techGroupLevels);
    j["TechWatchAdTime"] = v.TechWatchAdTime;
    j["ItemNums"] = DictionaryJson(v.ItemNums);
    j["GuideTips"] = v.GuideTips;
    j["Shop_ChestOpenTime"] = v.Shop_ChestOpenTime;
    j["Shop_LastGetChestTimesTime"] = v.Shop_LastGetChestTimesTime;
    j["Shop_ChestOpenTimes"] = v.Shop_ChestOpenTimes;
    j["Shop_EquipChestOpenTime"] = v.Shop_EquipChestOpenTime;
    j["Shop_EquipLastGetChestTimesTime"] = v.Shop_EquipLastGetChestTimesTime;
    j["Shop_EquipChestOpenTimes"] = v.Shop_EquipChestOpenTimes;
    j["Shop_GetGoldTime"] = v.Shop_GetGoldTime;
    j["Shop_LastGetGoldTimesTime"] = v.Shop_LastGetGoldTimesTime;
    j["Shop_GetGoldTimes"] = v.Shop_GetGoldTimes;
    j["Shop_LastResetRandomTime"] = v.Shop_LastResetRandomTime;
    j["shopRandomItemInfos"] = v.shopRandomItemInfos;
    j["deckInfos"] = v.deckInfos;
    j["DeckIndex"] = v.DeckIndex;
    j["EnableSFX"] = v.EnableSFX;
    j["EnableBGM"] = v.EnableBGM;
    j["EnableShake"] = v.EnableShake;
    j["EnableLowMode"] = v.EnableLowMode;
    j["EnableOnlineSleep"] = v.EnableOnlineSleep;
    j["EnableAutoShoot"] = v.EnableAutoShoot;
    j["LastRewardTime"] = v.LastRewardTime;
    j["SystemStartTime"] = v.SystemStartTime;
    j["SystemLocalDeltaTime"] = v.SystemLocalDeltaTime;
    j["TimeCheatWaitTime"] = v.TimeCheatWaitTime;
    j["NormalFlag"] = v.NormalFlag;
    j["CheatTimes"] = v.CheatTimes;
    j["TopLevelGift"] = v.TopLevelGift;
    j["FlyChestNum"] = v.FlyChestNum;
    j["LastFlyChestTime"] = v.LastFlyChestTime;
    j["FlyChestDailyNum"] = v.FlyChestDailyNum;
    j["FlyChestDailyNumRefreshTime"] = v.FlyChestDailyNumRefreshTime;
    j["CantWatchAdsTime"] = v.CantWatchAdsTime;
    j["BigChestTimes"] = v.BigChestTimes;
    j["BigChestRareIndex1"] = v.BigChestRareIndex1;
    j["BigChestRareIndex2"] = v.BigChestRareIndex2;
    j["BigChestURIndex"] = v.BigChestURIndex;
    j["DropChestOpenTime_Ad"] = v.DropChestOpenTime_Ad;
    j["TADataTimes"] = v.TADataTimes;
    j["TADBTimes"] = v.TADBTimes;
    // Assigned directly, the float would be widened to a double and written with its rounding
    // digits. Any other float field added here needs the same call.
    j["APPversion"] = FloatForJson(v.APPversion);
    j["SaveLog"] = v.SaveLog;
}

// Fields are set one at a time, so a refusal partway leaves the earlier ones already changed. The
// record is complete only when this returns without throwing. Pass a freshly constructed record,
// because keys missing from the file leave whatever v held.
void from_json(const Json& j, P::SaveData& v) {
    Reader r(j, "SaveData");
    r.Read("UserID", v.UserID);
    r.Read("Gold", v.Gold);
    r.Read("Diamond", v.Diamond);
    r.Read("DiamondRed", v.DiamondRed);
    r.Read("TechPoint", v.TechPoint);
    r.Read("ChestIDs", v.ChestIDs);
    r.Read("GiftCodeBeUsed", v.GiftCodeBeUsed);
    r.Read("OfflineGold", v.OfflineGold);
    r.Read("IdleMapID", v.IdleMapID);
    r.Read("IdleMapKillNum", v.IdleMapKillNum);
    r.Read("BossFightTimes", v.BossFightTimes);
    r.Read("TeamLevel", v.TeamLevel);
    r.Read("TeamExpNow", v.TeamExpNow);
    r.Read("TeamExpAdditional", v.TeamExpAdditional);
    r.Read("TeamAwardFlag", v.TeamAwardFlag);
    r.Read("SpiritNow", v.SpiritNow);
    r.Read("GetSpiritStartTime", v.GetSpiritStartTime);
    r.Read("BuytSpiritTime", v.BuytSpiritTime);
    // Each entry goes from the dictionary overload to ReadValue and on to the from_json of its
    // record, which opens a Reader on the nested object. A malformed entry at any depth therefore
    // throws out through this call and ends the whole load.
    r.Read("BActivityInfos", v.BActivityInfos);
    r.Read("HeroInfos", v.HeroInfos);
    r.Read("WeaponInfos", v.WeaponInfos);
    r.Read("TurretInfos", v.TurretInfos);
    r.Read("Records", v.Records);
    r.Read("RecordGroupLevels", v.RecordGroupLevels);
    r.Read("dailyRecords", v.dailyRecords);
    r.Read("DailyAchievmentFinishTime", v.DailyAchievmentFinishTime);
    r.Read("TalkFinishList", v.TalkFinishList);
    r.Read("techInfos", v.techInfos);
    r.Read("techGroupLevels", v.techGroupLevels);
    r.Read("TechWatchAdTime", v.TechWatchAdTime);
    r.Read("ItemNums", v.ItemNums);
    r.Read("GuideTips", v.GuideTips);
    r.Read("Shop_ChestOpenTime", v.Shop_ChestOpenTime);
    r.Read("Shop_LastGetChestTimesTime", v.Shop_LastGetChestTimesTime);
    r.Read("Shop_ChestOpenTimes", v.Shop_ChestOpenTimes);
    r.Read("Shop_EquipChestOpenTime", v.Shop_EquipChestOpenTime);
    r.Read("Shop_EquipLastGetChestTimesTime", v.Shop_EquipLastGetChestTimesTime);
    r.Read("Shop_EquipChestOpenTimes", v.Shop_EquipChestOpenTimes);
    r.Read("Shop_GetGoldTime", v.Shop_GetGoldTime);
    r.Read("Shop_LastGetGoldTimesTime", v.Shop_LastGetGoldTimesTime);
    r.Read("Shop_GetGoldTimes", v.Shop_GetGoldTimes);
    r.Read("Shop_LastResetRandomTime", v.Shop_LastResetRandomTime);
    r.Read("shopRandomItemInfos", v.shopRandomItemInfos);
    r.Read("deckInfos", v.deckInfos);
    r.Read("DeckIndex", v.DeckIndex);
    r.Read("EnableSFX", v.EnableSFX);
    r.Read("EnableBGM", v.EnableBGM);
    r.Read("EnableShake", v.EnableShake);
    r.Read("EnableLowMode", v.EnableLowMode);
    r.Read("EnableOnlineSleep", v.EnableOnlineSleep);
    r.Read("EnableAutoShoot", v.EnableAutoShoot);
    r.Read("LastRewardTime", v.LastRewardTime);
    r.Read("SystemStartTime", v.SystemStartTime);
    r.Read("SystemLocalDeltaTime", v.SystemLocalDeltaTime);
    r.Read("TimeCheatWaitTime", v.TimeCheatWaitTime);
    r.Read("NormalFlag", v.NormalFlag);
    r.Read("CheatTimes", v.CheatTimes);
    r.Read("TopLevelGift", v.TopLevelGift);
    r.Read("FlyChestNum", v.FlyChestNum);
    r.Read("LastFlyChestTime", v.LastFlyChestTime);
    r.Read("FlyChestDailyNum", v.FlyChestDailyNum);
    r.Read("FlyChestDailyNumRefreshTime", v.FlyChestDailyNumRefreshTime);
    r.Read("CantWatchAdsTime", v.CantWatchAdsTime);
    r.Read("BigChestTimes", v.BigChestTimes);
    r.Read("BigChestRareIndex1", v.BigChestRareIndex1);
    r.Read("BigChestRareIndex2", v.BigChestRareIndex2);
    r.Read("BigChestURIndex", v.BigChestURIndex);
    r.Read("DropChestOpenTime_Ad", v.DropChestOpenTime_Ad);
    r.Read("TADataTimes", v.TADataTimes);
    r.Read("TADBTimes", v.TADBTimes);
    // Uses the float overload, which narrows the short decimal written by FloatForJson back to a
    // float.
    r.Read("APPversion", v.APPversion);
    r.Read("SaveLog", v.SaveLog);
}

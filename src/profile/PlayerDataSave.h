#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

struct WeaponDefault_Map;

// The player's one profile and its save files: the record written whole after every change, the
// current file, the backup at most every 300 s of game time, the legacy file read once, and the
// conversions that bring an older profile up to the running game.
class PlayerDataSave {
public:
    // Int-keyed dictionary that keeps insertion order, as the save file does. Copy assignment is
    // spelled out because the base vector of const-keyed pairs cannot assign element-wise.
    template <class V>
    struct Dictionary : nlohmann::ordered_map<int, V> {
        using Base = nlohmann::ordered_map<int, V>;
        using Base::Base;
        Dictionary() = default;
        Dictionary(const Dictionary&) = default;
        Dictionary(Dictionary&&) noexcept = default;
        Dictionary& operator=(Dictionary&&) noexcept = default;
        Dictionary& operator=(const Dictionary& other) {
            if (this != &other) {
                Base::clear();
                for (const auto& entry : other) Base::Container::push_back(entry);
            }
            return *this;
        }
        bool contains(int key) const { return Base::find(key) != Base::end(); }
        // The value at key, or null; never inserts.
        V* Find(int key) {
            auto it = Base::find(key);
            return it == Base::end() ? nullptr : &it->second;
        }
        const V* Find(int key) const {
            auto it = Base::find(key);
            return it == Base::end() ? nullptr : &it->second;
        }
    };

    struct HeroInfo {
        HeroInfo(int k = 0);
        int ID = 0;
        int HeroLevel = 0;
        int HeroRank = 0;
        int CardNum = 0;
        int StarRank = 0;
        std::array<int, 4> ItemNumList{};    // equipment points per slot
        std::array<int, 4> ItemLevelList{};  // 0 before the first piece
        std::array<int, 4> ItemPointList{};  // best single piece per slot
        std::array<int, 4> SkillLevelList{};
        int Check = 0;

        void ChangeLevel(int k) { HeroLevel = k; }
        void ChangeRank(int k) { HeroRank = k; }
        void ChangeCardNum(int k) { CardNum = k; }
        void ChangeStarRank(int k) { StarRank = k; }
        void ChangeItemNum(int k, int v) { ItemNumList.at(size_t(k)) = v; }
        void ChangeItemLevel(int k, int v) { ItemLevelList.at(size_t(k)) = v; }
        void ChangeItemPoint(int k, int v) { ItemPointList.at(size_t(k)) = v; }
        bool operator==(const HeroInfo&) const = default;
    };

    struct WeaponInfo {
        // SkillInitType 0 owned, 1 trial (rank TrialRank, skills 3), 2 a weapon of the preset trial deck.
        WeaponInfo(int k = 0, int SkillInitType = 0, int TrialRank = 0);
        int ID = 0;
        int WeaponRank = 0;
        int CardNum = 0;
        std::array<int, 4> SkillLevelList{};
        int Check = 0;

        void ChangeRank(int k) { WeaponRank = k; }
        void ChangeCardNum(int k) { CardNum = k; }
        bool IsTrial() const { return TrialFlag; }
        bool operator==(const WeaponInfo& o) const {
            return ID == o.ID && WeaponRank == o.WeaponRank && CardNum == o.CardNum &&
                   SkillLevelList == o.SkillLevelList && Check == o.Check;
        }

        // The preset deck's entry for a weapon id when the preset sets weapons (`AttClass.tempDeckInfo`,
        // first slot holding the id); the attribute holder installs it. Unset: type 2 only marks the trial.
        inline static std::function<const WeaponDefault_Map*(int weaponId)> TrialDeckWeapon;
        static void ResetStatics() { TrialDeckWeapon = nullptr; }

    private:
        bool TrialFlag = false;  // never written: a trial record reads back as owned
    };

    struct TurretInfo {
        TurretInfo(int k = 0, int SkillInitType = 0, int TrialRank = 0);
        int ID = 0;
        std::array<int, 4> SkillLevelList{};
        int Rank = 1;
        int Check = 0;

        void ChangeRank(int k) { Rank = k; }
        void ChangeSkillLv(int k, int lv) { SkillLevelList.at(size_t(k)) = lv; }
        bool IsTrial() const { return TrialFlag; }
        bool operator==(const TurretInfo& o) const {
            return ID == o.ID && SkillLevelList == o.SkillLevelList && Rank == o.Rank && Check == o.Check;
        }

    private:
        bool TrialFlag = false;
    };

    struct DeckInfo {
        std::array<int, 3> Deck_WeaponIds{1, 0, 0};            // 0 an empty slot
        std::array<int, 6> Deck_HeroIds{1, 0, 0, -1, -1, -1};  // 0 an empty slot, -1 a locked one
        bool operator==(const DeckInfo&) const = default;
    };

    struct TechInfo {
        // The research screen's slot state (`TechCard.TechCardState`), written as its number.
        enum class TechCardState { Studying = 0, Available = 1, Lock = 2 };
        TechInfo(TechCardState t = TechCardState::Studying) : Type(t) {}
        TechCardState Type = TechCardState::Studying;
        int GroupID = 0;
        int64_t StartTime = 0;
        int StudyTime = 0;
        int AdTimes = 0;
        bool operator==(const TechInfo&) const = default;
    };

    struct DailyRecord {
        DailyRecord(int id = 0, int val = 0) : AchID(id), AchValue(val) {}
        int AchID = 0;
        int AchValue = 0;  // the hero or weapon the achievement is bound to, or 0
        double AchRecord = 0.0;
        bool operator==(const DailyRecord&) const = default;
    };

    struct BActivityInfo {
        BActivityInfo(int64_t t = 0, int n = 0) : UnlockTime(t), NowTimes(n) {}
        int64_t UnlockTime = 0;
        int LevelIndex = 0;
        int StarNum = 0;
        int Progress = 0;
        int MaxLevel = 0;
        double GoldMost = 0.0;
        int ProgressGiftIndex = 0;
        int NowTimes = 0;
        int64_t GetTimesStartTime = 0;
        int64_t AdCDStartTime = 0;
        int64_t LevelRefreshTime = 0;
        int64_t ShopRefreshTime = 0;
        std::vector<int> ShopItemID;
        std::vector<int> ShopItemState;
        bool operator==(const BActivityInfo&) const = default;
    };

    struct ShopRandomItemInfo {
        static constexpr int NumMax = 5;
        ShopRandomItemInfo(int T = 0, int id = 0) : Type(T), ID(id) {}
        int Type = 0;
        int ID = 0;
        int ItemNum = 5;
        bool isSaleOut = false;
        bool AdFlag = false;

        void Reset(int t, int id);
        float CheckRatio() const;  // price factor: ShopItemCostAddByNum x (5 - ItemNum) + 1.0001
        bool operator==(const ShopRandomItemInfo&) const = default;
    };

    // The profile: 72 fields, written in this order under these names.
    struct SaveData {
        std::string UserID;
        double Gold = 0.0;
        int Diamond = 0;
        int DiamondRed = 0;
        std::array<int, 3> TechPoint{};
        std::vector<int> ChestIDs;
        std::vector<int> GiftCodeBeUsed;
        double OfflineGold = 0.0;
        int IdleMapID = 1;  // stored as id - IdleIDFix; read through DataManager.IdleMapID
        int IdleMapKillNum = 0;
        int BossFightTimes = 0;
        int TeamLevel = 1;
        int TeamExpNow = 0;
        int TeamExpAdditional = 0;
        std::array<int, 4> TeamAwardFlag{};
        int SpiritNow = 30;
        int64_t GetSpiritStartTime = 0;
        int64_t BuytSpiritTime = 0;
        Dictionary<BActivityInfo> BActivityInfos;
        Dictionary<HeroInfo> HeroInfos;
        Dictionary<WeaponInfo> WeaponInfos;
        Dictionary<TurretInfo> TurretInfos;
        Dictionary<double> Records;
        Dictionary<int> RecordGroupLevels;
        std::vector<DailyRecord> dailyRecords;
        int64_t DailyAchievmentFinishTime = 0;
        std::vector<int> TalkFinishList;
        std::vector<TechInfo> techInfos;
        Dictionary<int> techGroupLevels;
        int64_t TechWatchAdTime = 0;
        Dictionary<int> ItemNums;
        std::vector<int> GuideTips;
        int64_t Shop_ChestOpenTime = 0;
        int64_t Shop_LastGetChestTimesTime = 0;
        int Shop_ChestOpenTimes = 0;
        int64_t Shop_EquipChestOpenTime = 0;
        int64_t Shop_EquipLastGetChestTimesTime = 0;
        int Shop_EquipChestOpenTimes = 0;
        int64_t Shop_GetGoldTime = 0;
        int64_t Shop_LastGetGoldTimesTime = 0;
        int Shop_GetGoldTimes = 0;
        int64_t Shop_LastResetRandomTime = 0;
        std::vector<ShopRandomItemInfo> shopRandomItemInfos;
        std::vector<DeckInfo> deckInfos;
        int DeckIndex = 0;
        bool EnableSFX = true;
        bool EnableBGM = true;
        bool EnableShake = true;
        bool EnableLowMode = false;
        bool EnableOnlineSleep = true;
        bool EnableAutoShoot = true;
        int64_t LastRewardTime = 0;
        int64_t SystemStartTime = 0;
        int64_t SystemLocalDeltaTime = 0;
        int64_t TimeCheatWaitTime = 0;
        int NormalFlag = 1;
        int CheatTimes = 0;
        int TopLevelGift = 0;
        int FlyChestNum = 0;
        int64_t LastFlyChestTime = 0;
        int FlyChestDailyNum = 0;
        int64_t FlyChestDailyNumRefreshTime = 0;
        int64_t CantWatchAdsTime = 0;
        int BigChestTimes = -1;
        int BigChestRareIndex1 = 0;
        int BigChestRareIndex2 = 0;
        int BigChestURIndex = 0;
        int64_t DropChestOpenTime_Ad = 0;
        int TADataTimes = 0;
        int TADBTimes = 0;
        float APPversion = 0.0f;
        std::string SaveLog;

        bool operator==(const SaveData&) const = default;
        // After a load: fixed arrays already hold their lengths; the research slots are padded to
        // three and a deck index outside the deck list reads as deck 0.
        void Normalise();
    };

    // The files of the "Save" folder.
    inline static const std::string SaveFolder = "Save";
    inline static const std::string CurrentFileName = "GameDataNew.sav";
    inline static const std::string BackupFileName = "GameData1.sav";
    inline static const std::string LegacyFileName = "GameData.sav";
    static constexpr double BackupInterval = 300;  // seconds of game time between backups

    inline static PlayerDataSave* Active = nullptr;  // the object whose load completed
    inline static std::unique_ptr<SaveData> Save;
    // The deck the player has chosen (deckInfos[DeckIndex]); none without a profile or with an
    // index outside the list.
    static DeckInfo* CurrentDeck();
    inline static std::string filename_old;
    inline static std::string filename;
    inline static std::string filename_Copy;
    inline static bool DataLock = false;
    inline static double SaveCopyTime = 0;
    static constexpr int IdleIDFix = 99999;

    PlayerDataSave() = default;
    ~PlayerDataSave();
    PlayerDataSave(const PlayerDataSave&) = delete;
    PlayerDataSave& operator=(const PlayerDataSave&) = delete;

    // Sets the paths (creating the folder); whether the current or the legacy file exists.
    static bool IsSaveDataExist();
    // Loads, converts or creates the profile into Save and sets Active; throws when the load fails.
    void GetSaveData();
    void SaveDataInit(bool CreatFile);
    void DefaltData();
    void UpdateData();
    void UpdateSaveByAPPversion(float version, float APPversion);

    // Saves the profile, and the backup when its interval has passed, unless locked: the frame
    // hands a copy to the writer thread, which enciphers, writes and syncs it; a copy still waiting
    // there is replaced by the newer one. True when a copy was handed over. A failed write is
    // logged by the writer and counts in DataProblem(); the profile in memory stays as it is.
    static bool SavePlayerData();
    // SavePlayerData, then waits for the writer: true when the profile is in its file.
    static bool SaveAndWait();
    // At quit and on going to the background: a loaded profile saved once more, and every write
    // ended.
    static void SaveBeforeLeaving();
    // Erases the three files (and, with ClearPrefs, the stored preferences of the profile) and
    // locks writing for the rest of the run; the caller quits. False when a file stayed.
    [[nodiscard]] static bool ClearPlayerData(bool ClearPrefs);
    // Puts the backup in place of the current file: the backup is loaded as a current file is (the
    // upgrade pass and the mending of values out of range) and written through the normal save.
    // False (nothing written) when the current file is missing, the backup cannot be read or was
    // written by a newer game (which this one must never rewrite). The file it replaces is first
    // kept aside under a new name, so newer progress in it is never lost.
    [[nodiscard]] static bool UseCopyGameData();

    // A failed load, answered as at start-up: with a readable backup it is restored over the current
    // file and the game quits (the next start loads it); a newer game's backup leaves both files as
    // they are and the game quits. Without a readable backup, every unreadable file is kept aside
    // under a new name, a new profile is started, DataProblem() says where the old files are, and
    // true is answered: the game goes on.
    [[nodiscard]] static bool RecoverFromFailedLoad();

    // The boot of the profile, in two steps so that the main scene can take them on two frames and
    // a test in one call. LoadForBoot loads or creates the profile: Loaded, the game goes on;
    // Failed, the load did not complete and RecoverForBoot answers it; Stopped, the profile cannot
    // be kept (an unusable save folder, a profile that cannot be stored), the game was asked to
    // quit before any play and DataProblem() says why.
    enum class BootLoad { Loaded, Failed, Stopped };
    [[nodiscard]] static BootLoad LoadForBoot();
    // After Failed: RecoverFromFailedLoad, stopping the same way when nothing can be kept. True
    // when a profile is loaded and the game goes on; after anything but Failed it only quits.
    [[nodiscard]] static bool RecoverForBoot();
    // Both steps in one call: true when a profile is loaded and the game goes on; otherwise the
    // game is asked to quit with DataProblem() set (or with a backup restored for the next start).
    [[nodiscard]] static bool LoadOrCreateForBoot();

    // Why this run could not keep the player's data, or empty: the profile could not be loaded
    // or stored, the backup was restored in its place, or a newer game's profile was refused. A
    // failed save counts until a later save succeeds; the writer is waited for first. The front
    // ends exit non-zero with it.
    static std::string DataProblem();

    int64_t GetLastRewardTime() const;
    void SetLastRewardTime(int64_t TimeStamp, bool NeedSave);
    int64_t GetSystemStartTime() const;
    void SetSystemBootTime(int64_t TimeStamp, bool NeedSave);
    int64_t GetSystemLocalDeltaTime() const;
    void SetSystemLocalDeltaTime(int64_t LastGetLocalTime, int64_t LastGetWebTime, bool NeedSave);

    // "1.0.54" -> 0.54: the last two parts joined with "." and read as a number; one part reads
    // as itself, an unreadable one as 0.
    static float VersionNumber(std::string_view appVersion);
    static float RunningVersionNumber();
    // Forgets the profile, the lock, the file names, the problems and the store object of the run.
    static void ResetStatics();

    // Records a problem that lasts for the run (the first one is kept) and logs it once.
    static void ReportProblem(const std::string& problem);

private:
    friend struct PlayerDataSaveTestAccess;
    // Runs as if the app had this version string; empty restores the build's own.
    static void SetAppVersion(std::string version);
    static void SetPaths();
    static std::string SetAside(const std::string& path);
    // The game time from which the backup interval counts: the backup file's own age taken back
    // from now, or now when there is no backup.
    static double BackupClockStart();
    // Brings each saved value that has a range in the tables into it, one log line per field.
    void MendRanges();
    static bool StopBoot(const std::string& problem);
    // The last write's failure, once the writer has ended every write handed over.
    static std::string SaveProblem();

    inline static BootLoad bootLoad = BootLoad::Loaded;

    inline static std::string lastingProblem;
    // The last write's failure, cleared by a good write; written by the writer thread under a lock.
    inline static std::string saveProblem;
};

// The exact JSON form of the save file (field names and order as declared above).
void to_json(nlohmann::ordered_json& j, const PlayerDataSave::HeroInfo& v);
void from_json(const nlohmann::ordered_json& j, PlayerDataSave::HeroInfo& v);
void to_json(nlohmann::ordered_json& j, const PlayerDataSave::WeaponInfo& v);
void from_json(const nlohmann::ordered_json& j, PlayerDataSave::WeaponInfo& v);
void to_json(nlohmann::ordered_json& j, const PlayerDataSave::TurretInfo& v);
void from_json(const nlohmann::ordered_json& j, PlayerDataSave::TurretInfo& v);
void to_json(nlohmann::ordered_json& j, const PlayerDataSave::DeckInfo& v);
void from_json(const nlohmann::ordered_json& j, PlayerDataSave::DeckInfo& v);
void to_json(nlohmann::ordered_json& j, const PlayerDataSave::TechInfo& v);
void from_json(const nlohmann::ordered_json& j, PlayerDataSave::TechInfo& v);
void to_json(nlohmann::ordered_json& j, const PlayerDataSave::DailyRecord& v);
void from_json(const nlohmann::ordered_json& j, PlayerDataSave::DailyRecord& v);
void to_json(nlohmann::ordered_json& j, const PlayerDataSave::BActivityInfo& v);
void from_json(const nlohmann::ordered_json& j, PlayerDataSave::BActivityInfo& v);
void to_json(nlohmann::ordered_json& j, const PlayerDataSave::ShopRandomItemInfo& v);
void from_json(const nlohmann::ordered_json& j, PlayerDataSave::ShopRandomItemInfo& v);
void to_json(nlohmann::ordered_json& j, const PlayerDataSave::SaveData& v);
void from_json(const nlohmann::ordered_json& j, PlayerDataSave::SaveData& v);

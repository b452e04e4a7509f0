#pragma once
#include <map>
#include <memory>
#include <string>

// A gift code the player can type.
struct GiftCodeData {
    // Code text -> the first row that carries it; how typed codes are found.
    inline static std::map<std::string, std::shared_ptr<GiftCodeData>> GiftCodeDictionary;

    int m_Id = 0;
    std::string m_Note;  // never filled
    std::string m_Name;  // the code text
    int m_CanUse = 0;
    int m_LevelLimit = 0;
    int m_RandomID1 = 0;
    int m_RandomID2 = 0;
};

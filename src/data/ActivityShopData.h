#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

// One good of an event shop.
struct ActivityShopData {
    // Shop id -> its goods in file order, repeats too.
    inline static std::map<int, std::vector<std::shared_ptr<ActivityShopData>>> ActivityShopMap;

    int m_ID = 0;
    std::string m_Note;  // never filled
    int m_ShopID = 0;
    int m_MainID = 0;
    int m_UnlockLevel = 0;
    int m_Type = 0;
    int m_GoodID = 0;
    int m_GoodValue = 0;
    int m_CoinID = 0;
    int m_Cost = 0;
    int m_Chance = 0;
};

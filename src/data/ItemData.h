#pragma once
#include <string>
#include <vector>

// A bag item.
struct ItemData {
    inline static std::vector<int> ItemList;  // keys in file order, each once

    int m_Id = 0;
    std::string m_Note;  // never filled
    int m_Name = 0;
    int m_Desc = 0;
    std::string m_Icon;
    int m_Color = 0;
    int m_Index = 0;
    int m_MaxNum = 0;  // <= 0: no limit of its own
    int m_Type = 0;
    int m_Value1 = 0;
    int m_Value2 = 0;
};

#pragma once
#include <string>

// One text id in every language; the game shows m_zhHans.
struct LanguageData {
    int m_ID = 0;
    std::string m_note;
    std::string m_en;
    std::string m_zhHans;
    std::string m_zhHant;
    std::string m_ja;
    std::string m_ko;
    std::string m_fr;
    std::string m_de;
    std::string m_pt;
};

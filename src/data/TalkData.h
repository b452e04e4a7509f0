#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

// One line of a story talk.
struct TalkData {
    // Group id -> its lines in file order; a line joins its group before the rest of its row is
    // read, so a row that fails there stays in the list with only its id and group.
    inline static std::map<int, std::vector<std::shared_ptr<TalkData>>> TalkGroupDictionary;

    int m_Id = 0;
    int m_GroupID = 0;
    int m_Type = 0;        // 0: a spoken line; else a control step
    int m_TypeValue1 = 0;  // control step: non-zero passes over it, 0 shows the phone pop-up
    int m_TypeValue2 = 0;
    int m_Name = 0;
    int m_Desc = 0;
    std::string m_Sfx;
};

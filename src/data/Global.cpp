/*
 * Looks up a text id and cleans a copy, leaving the table's cell untouched.
 */
#include "data/Global.h"

#include "data/DataTables.h"

std::string Global::GetString(int ID) {
    const LanguageData* data = DataTables::_GetLanguageData(ID);
    if (!data) return std::to_string(ID);
    std::string text = data->m_zhHans;
    for (char& c : text)
        if (c == '~') c = '\n';
    size_t first = text.find_first_not_of('"');
    // Empty or all-quote text ends here; past this point last exists too.
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of('"');
    return text.substr(first, last - first + 1);
}

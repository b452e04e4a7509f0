/*
 * Cuts a table text into rows and a row into tab-separated cells without copying, then turns cells
 * into numbers on request. SplitRows yields views of the text, and the constructor cuts one such
 * view into cells_. The typed readers fetch through Cell, which checks the column, and parse
 * through the static Parse functions; a refused cell ends in Fail, which throws. The text must
 * outlive the rows and each TableRow made from them.
 */
#include "data/TableRow.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

// A fixed set, unlike std::isspace, whose answer depends on the locale and which is undefined for
// negative char values.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

template <class T>
bool ParseReal(std::string_view cell, T& value) {
    std::string_view s = Trim(cell);
    std::string number;
    number.reserve(s.size());
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') number.push_back('-');
        ++i;
    }
    // Plain decimals only: from_chars would also take "inf" and "nan".
    if (i >= s.size() || !(IsDigit(s[i]) || s[i] == '.')) return false;
    // Group separators may stand between the digits of the integer part.
    for (; i < s.size() && (IsDigit(s[i]) || s[i] == ','); ++i) {
        if (s[i] != ',') number.push_back(s[i]);
    }
    // The rest goes in unchanged, so a comma after the decimal point still fails: "1.5,0" stops at
    // the comma.
    number.append(s.substr(i));
    const char* end = number.data() + number.size();
    auto [ptr, ec] = std::from_chars(number.data(), end, value, std::chars_format::general);
    return ec == std::errc{} && ptr == end;
}

}  // namespace

std::vector<std::string_view> TableRow::SplitRows(std::string_view text) {
    std::vector<std::string_view> rows;
    rows.reserve(text.size() / 64);
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') continue;
        rows.push_back(text.substr(start, i - start));
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return rows;
}

TableRow::TableRow(std::string_view row, size_t rowIndex) : row_(row), rowIndex_(rowIndex) {
    cells_.reserve(32);
    size_t start = 0;
    // Running one step past the end closes the last cell. "a\t\tb" gives "a", "" and "b"; an empty
    // row gives one empty cell, so Cell(0) never throws.
    for (size_t i = 0; i <= row.size(); ++i)
        if (i == row.size() || row[i] == '\t') {
            cells_.push_back(row.substr(start, i - start));
            start = i + 1;
        }
}

std::string_view TableRow::Cell(size_t col) const {
    if (col < cells_.size()) return cells_[col];
    std::string line = "line " + std::to_string(rowIndex_ + 1);
    if (row_.empty()) throw std::runtime_error(line + " is blank");
    throw std::runtime_error(line + " has " + std::to_string(cells_.size()) + " cells; column " +
                             std::to_string(col) + " is missing");
}

int TableRow::Int(size_t col) const {
    int value = 0;
    if (!ParseInt(Cell(col), value)) Fail(col, Cell(col), "an int");
    return value;
}

float TableRow::Float(size_t col) const {
    float value = 0;
    if (!ParseFloat(Cell(col), value)) Fail(col, Cell(col), "a float");
    return value;
}

double TableRow::Double(size_t col) const {
    double value = 0;
    if (!ParseDouble(Cell(col), value)) Fail(col, Cell(col), "a double");
    return value;
}

// "3101/3202" gives {3101, 3202}. An empty piece is no int, so an empty cell or a trailing
// separator throws instead of being skipped.
std::vector<int> TableRow::IntList(size_t col, char separator, bool removeQuotes) const {
    std::string cell(Cell(col));
    if (removeQuotes) std::erase(cell, '"');
    std::vector<int> values;
    size_t start = 0;
    for (size_t i = 0; i <= cell.size(); ++i) {
        if (i < cell.size() && cell[i] != separator) continue;
        std::string_view piece = std::string_view(cell).substr(start, i - start);
        int value = 0;
        if (!ParseInt(piece, value)) Fail(col, piece, "an int");
        values.push_back(value);
        start = i + 1;
    }
    return values;
}

std::vector<int> TableRow::IntRun(size_t first, size_t count) const {
    std::vector<int> values;
    values.reserve(count);
    for (size_t col = first; col < first + count; ++col) values.push_back(Int(col));
    return values;
}

std::array<float, 3> TableRow::FloatTriple(size_t first) const {
    return {Float(first), Float(first + 1), Float(first + 2)};
}

bool TableRow::ParseInt(std::string_view cell, int& value) {
    std::string_view s = Trim(cell);
    bool plus = !s.empty() && s.front() == '+';
    if (plus) s.remove_prefix(1);
    // Refuses "+-5", which from_chars would otherwise read as -5 once the plus is gone. A lone "-"
    // passes here and fails in from_chars.
    if (s.empty() || !(IsDigit(s.front()) || (s.front() == '-' && !plus))) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

bool TableRow::ParseFloat(std::string_view cell, float& value) {
    return ParseReal(cell, value);
}

bool TableRow::ParseDouble(std::string_view cell, double& value) {
    return ParseReal(cell, value);
}

void TableRow::Fail(size_t col, std::string_view cell, const char* kind) const {
    throw std::runtime_error("line " + std::to_string(rowIndex_ + 1) + ", column " + std::to_string(col) +
                             ": '" + std::string(cell) + "' is not " + kind);
}

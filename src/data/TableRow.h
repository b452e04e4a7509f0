#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One row of a designer table: cells split at tabs, read on demand by kind. Every reading error
// (a missing cell, a cell that is not a number of its kind, a number out of range) is thrown as a
// std::runtime_error that names the row and the cell, so the table's reader stops right there.
class TableRow {
public:
    // The rows of a table text: CR LF or a lone CR ends a row, a lone LF stays inside its row. What
    // follows the last row end is not a row (a last row without its line break is not read).
    static std::vector<std::string_view> SplitRows(std::string_view text);

    // The row views `row`, which must outlive it.
    TableRow(std::string_view row, size_t rowIndex);

    size_t size() const { return cells_.size(); }
    std::string_view Cell(size_t col) const;

    int Int(size_t col) const;
    float Float(size_t col) const;
    double Double(size_t col) const;
    std::string Text(size_t col) const { return std::string(Cell(col)); }
    // ints packed in one cell ("3101/3202"); removeQuotes drops every double quote first.
    std::vector<int> IntList(size_t col, char separator, bool removeQuotes) const;
    // A fixed run of int cells starting at `first`.
    std::vector<int> IntRun(size_t first, size_t count) const;
    std::array<float, 3> FloatTriple(size_t first) const;

    // The number rules of the tables; false when the cell is no number of that kind or out of range.
    static bool ParseInt(std::string_view cell, int& value);
    static bool ParseFloat(std::string_view cell, float& value);
    static bool ParseDouble(std::string_view cell, double& value);

private:
    [[noreturn]] void Fail(size_t col, std::string_view cell, const char* kind) const;

    std::string_view row_;
    size_t rowIndex_;
    std::vector<std::string_view> cells_;
};

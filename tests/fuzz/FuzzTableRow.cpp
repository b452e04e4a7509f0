// The table row reader: splitting a text into rows and reading every cell as every kind.
#include <exception>

#include "FuzzSupport.h"
#include "data/TableRow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Bytes(data, size);
    size_t index = 0;
    // An empty line or a short row still goes through the same reads; the column loop adapts to
    // each row's own size.
    for (std::string_view line : TableRow::SplitRows(text)) {
        TableRow row(line, index++);
        // The bound is inclusive on purpose: a row of 3 cells is also read at column 3, one past
        // its last cell.
        for (size_t col = 0; col <= row.size(); ++col) {
            // Each read has its own try block, so a cell rejected as one kind is still tried as
            // the others.
            auto attempt = [](auto read) {
                try {
                    read();
                } catch (const std::exception&) {
                }
            };
            attempt([&] { (void)row.Int(col); });
            attempt([&] { (void)row.Float(col); });
            attempt([&] { (void)row.Double(col); });
            attempt([&] { (void)row.IntList(col, '/', false); });
            attempt([&] { (void)row.IntList(col, ',', true); });
            attempt([&] { (void)row.IntRun(col, 3); });
            attempt([&] { (void)row.FloatTriple(col); });
        }
    }
    return 0;
}

#pragma once
// A report table filled from a window's list for one print: empty when the
// print starts, and emptied again when it ends, also when the run fails, so
// no earlier print's rows ever show up in a report.
#include <string>

namespace report {

class ScratchTable {
public:
    explicit ScratchTable(std::string table);  // empties it now
    ~ScratchTable();                           // and again at the end (errors ignored)
    ScratchTable(const ScratchTable&) = delete;
    ScratchTable& operator=(const ScratchTable&) = delete;

private:
    std::string table_;
};

}  // namespace report

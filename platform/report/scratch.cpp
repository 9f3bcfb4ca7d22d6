/*
 * Runs the same DELETE in constructor and destructor; the destructor swallows errors, since one
 * escaping it would end the program.
 */
#include "platform/report/scratch.h"

#include "platform/db/connection.h"

namespace report {

ScratchTable::ScratchTable(std::string table) : table_(std::move(table)) {
    db::program_connection().execute("DELETE FROM " + table_);
}

ScratchTable::~ScratchTable() {
    try {
        db::program_connection().execute("DELETE FROM " + table_);
    } catch (...) {
    }
}

}  // namespace report

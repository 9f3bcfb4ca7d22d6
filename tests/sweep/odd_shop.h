#pragma once
// A small shop whose rows hold, one to a row, each odd text another tool may
// have stored (NULL, '', 'abc', '12abc', '1.5E2', '25:00', '7:5', '1:05 PM',
// '31/02/2026', '12/2026', '05.12.2026', 400 characters) in each figure,
// date, time and name column of the tables the program reads.
//
// The base shop is written by the program's own postings on Saturday
// 12/12/2026: customer and supplier 00001, item 00101 (Soap) and the
// non-inventory item 5, purchase 00001, cash sale 00001, its return 00001,
// purchase return 00001, a stock-value snapshot, a log-in and an action.
// Then each odd text goes into each swept column as another tool would
// write it: a copy of the base rows of its family (an item with its stock
// row and batch, an invoice with its cost row, draw rows and cash record,
// ...) under a number of its own, that one column holding the text. The
// columns are found in the schema, not picked: every NUMERIC, DATE and
// TIME column, and every TEXT column wider than a code (a name, an address,
// a city). A table the sweep does not place in a family, or leave alone
// for a reason it gives, fails the sweep.
#include <map>
#include <string>
#include <vector>

#include "support/ui_harness.h"

namespace sweep_test {

struct OddText {
    const char* name;
    std::string sql;  // as SQL writes it
};
const std::vector<OddText>& odd_texts();

// Rows that make one of a kind: each table by the column naming the row's
// family ("" for a table whose rows stand alone), and whether its columns
// are swept here or its rows only copied along (a batch of a purchase is
// swept as an item's).
struct Member {
    const char* table;
    const char* key;
    bool swept = true;
};
struct Family {
    const char* what;  // "item", "invoice", ...
    const char* base;  // the base shop's number ("" for rows alone)
    int width;         // of the numbers the copies take
    std::vector<Member> members;
};
const std::vector<Family>& families();

// The tables the sweep leaves alone, each with why.
const std::map<std::string, std::string>& tables_left_alone();

// One odd row: the family copy under `key` whose `table`.`column` holds the
// text named `text`.
struct OddRow {
    std::string family, key, table, column, text;
    std::string where() const;  // "stock_replas.pur_cost = NULL"
};

class OddShop : public testing_support::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The base shop, then the odd rows.
    void build();
    // The odd rows written, and those the database refused with why.
    const std::vector<OddRow>& rows() const { return rows_; }
    const std::vector<std::pair<OddRow, std::string>>& refused() const { return refused_; }
    // The numbers of a family's copies, in the order written.
    std::vector<std::string> keys(const std::string& family) const;
    // The tables of the database that no family places and no reason leaves
    // alone.
    std::vector<std::string> unplaced_tables();

private:
    void base_shop();
    void odd_rows();
    std::vector<std::string> columns_of(const std::string& table);
    std::vector<std::pair<std::string, char>> swept_columns(const std::string& table);
    void write_as_another_tool(const std::vector<std::pair<OddRow, std::string>>& pending);

    std::map<std::string, std::vector<std::string>> columns_;
    std::map<std::string, std::string> base_last_srno_;
    std::vector<OddRow> rows_;
    std::vector<std::pair<OddRow, std::string>> refused_;
};

}  // namespace sweep_test

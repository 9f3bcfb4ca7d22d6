// tavrin-setup --check: what it lists of a shop's stored rows, each with
// its table, row, key, column and value, and what is wrong; a sound shop,
// and a shop of notes alone, pass it.
#include <filesystem>
#include <string>

#include "platform/db/database.h"
#include "platform/rt/error.h"
#include "schema/setup_command.h"
#include "support/fixture.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

TEST_F(SetupCommand, CheckListsFiguresStoredOutOfBoundsAndChangesNothing) {
    // A shop from before the number checks, holding figures no window can use.
    TempDir old_schema;
    for (auto& e : fs::directory_iterator(kSchema)) {
        auto name = e.path().filename().string();
        if (name.size() > 4 && name[3] == '_' && std::stoi(name.substr(0, 3)) < 10)
            fs::copy_file(e.path(), old_schema.file(name));
    }
    db::create_database(db_file(), old_schema.path());
    db::exec_file_sql(db_file(),
                      "INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Cost_rate, Sell_rate) "
                      "VALUES ('00101', 'Soap', 5, 10, 12);"
                      "INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Cost_rate, Sell_rate) "
                      "VALUES ('00102', 'Rice', 1e20, 10, 12);"
                      "INSERT INTO stock1 (Item_code, Qty, cost_price, sell_price) VALUES ('00101', -4, 10, 12);"
                      "INSERT INTO sale_invoice (sales_invoice, sale_qty, sale_rate, less_discount, tex_amount, "
                      "amount, gross_sell, net_sale_amount, total_qty, [date], [time]) VALUES ('00007', 0, 0, 9e999, "
                      "0, 0, 0, 0, 0, '2024/03/01', '10:00:00');"
                      "INSERT INTO seles_money (seles_invoice, cash) VALUES ('00007', '100abc');");
    EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
    EXPECT_GE(db::schema_version(db_file()), 10);

    const std::string before = read_file(db_file());
    EXPECT_EQ(run({"--check"}), 1);
    EXPECT_EQ(out_.str(),
              "new_item1\tsrno 2\tItem_code 00102\tROL_Qty\t1.0e+20\n"
              "new_item1\tsrno 2\tItem_code 00102\tItem_code\t00102\tno stock row\n"
              "stock1\tsrno 1\tItem_code 00101\tQty\t-4\tnegative stock\n"
              "stock1\tsrno 1\tItem_code 00101\tQty\t-4\topen batches hold 0\n"
              "sale_invoice\tsrno 1\tsales_invoice 00007\tless_discount\tInf\n"
              "seles_money\tsrno 1\tseles_invoice 00007\tcash\t100abc\n");
    EXPECT_NE(err_.str().find("6 value(s) in 4 stored row(s) listed above"), std::string::npos) << err_.str();
    EXPECT_EQ(read_file(db_file()), before);

    // the upgraded shop refuses new ones, and once mended the check is content
    EXPECT_THROW(db::exec_file_sql(db_file(), "UPDATE new_item1 SET Sell_rate = 'abc' WHERE srno = 1"), rt::Error);
    db::exec_file_sql(db_file(),
                      "UPDATE new_item1 SET ROL_Qty = 7 WHERE srno = 2; UPDATE stock1 SET Qty = 0;"
                      "INSERT INTO stock1 (Item_code, Qty, cost_price, sell_price) VALUES ('00102', 0, 10, 12);"
                      "UPDATE sale_invoice SET less_discount = 0; UPDATE seles_money SET cash = '100'");
    EXPECT_EQ(run({"--check"}), 0) << out_.str();
    EXPECT_NE(out_.str().find("within bounds"), std::string::npos) << out_.str();

    fs::remove(db_file());
    EXPECT_EQ(run({"--check"}), 2);
    EXPECT_FALSE(fs::exists(db_file()));
}

// A sound shop passes the check; each kind of damage, written as a hand edit
// or an old system would leave it, is listed with its table, row, key,
// column and value, and what is wrong.
TEST_F(SetupCommand, CheckListsEveryKindOfRowTheProgramCannotUse) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    ASSERT_EQ(run({}), 0) << err_.str();
    db::exec_file_sql(db_file(),
                      "INSERT INTO new_custem1 (custem_code, newcustem) VALUES ('00001', 'Walk-in'), ('00002', 'Joe');"
                      "INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Acme');"
                      "INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, lock, Sell_rate) "
                      "VALUES ('00101', 'Soap', 1, 5, 10.5, '0', 12.25), ('5', 'Bag', 0, 0, 0.1, '1', 0.2);"
                      "INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) "
                      "VALUES ('00101', 'Soap', 7, '0', 12.25, 10.5);"
                      "INSERT INTO purchase (purchse_code, suplier_code, item_code, pur_qty, pur_cost, sell_cost, "
                      "Total_amount, total_qty, [date], [time]) VALUES ('00001', '00001', '00101', 10, 10.5, 12.25, "
                      "105, 10, '2024/03/01', '09:00:00');"
                      "INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
                      "VALUES ('00001', '00101', 7, 10.5, 12.25), ('00001', '00101', 0, 10.5, 12.25), "
                      "('Rtn 00001', '00101', 0, 10.8566, 12.25);"
                      "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, avg_cost, amount, "
                      "tex_amount, less_discount, gross_sell, net_sale_amount, total_qty, [date], [time]) VALUES "
                      "('00001', '00002', '00101', 2, 12.25, 10.333, 24.7, 0, 0, 24.7, 24.7, 3, '2024/03/02', "
                      "'10:00:00'), "
                      "('00001', '00002', '5', 1, 0.2, 0, 24.7, 0, 0, 24.7, 24.7, 3, '2024/03/02', '10:00:00');"
                      "INSERT INTO cost_total (sales_no, totoa_pur, pur_qty, pur_cost) VALUES ('00001', 21, 2, 10.5);"
                      "INSERT INTO sale_draw (sales_invoice, line_no, item_code, batch, qty, unit_cost) "
                      "VALUES ('00001', 1, '00101', 1, 1.5, 10.5), ('00001', 1, '00101', 2, 0.5, 10.5);"
                      "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, "
                      "Total_amount, Adjustment, net_amount, total_qty, [date], [time]) "
                      "VALUES ('00001', '00101', '00001', 0, '00002', 0, 0, 0, 0, '2024/03/03', '11:00:00');"
                      "INSERT INTO sales_rtn_cost (sel_no, sel_rtn_no, total_qty, total_cost, item_code) "
                      "VALUES ('00001', '00001', 0, 0, '00101');"
                      "INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, suppli_code, "
                      "Total_amount, returnmoney, net_amount, total_qty, [date], [time]) "
                      "VALUES ('00001', '00101', '00001', 0, '00001', 0, 0, 0, 0, '2024/03/04', '12:00:00')");
    EXPECT_EQ(run({"--check"}), 0) << out_.str() << err_.str();
    EXPECT_NE(out_.str().find("within bounds"), std::string::npos) << out_.str();
    const std::string sound = dir_.file("sound.db");
    fs::copy_file(db_file(), sound);

    struct Case {
        const char* damage;
        const char* listed;
    } cases[] = {
        {"DROP TRIGGER new_item1_number_bounds_update; UPDATE new_item1 SET Sell_rate = 'abc' WHERE srno = 1",
         "new_item1\tsrno 1\tItem_code 00101\tSell_rate\tabc\n"},
        {"DROP TRIGGER sale_invoice_number_bounds_update; UPDATE sale_invoice SET sale_qty = 1e20 WHERE srno = 2",
         "sale_invoice\tsrno 2\tsales_invoice 00001\tsale_qty\t1.0e+20\n"},
        // a figure as the program reads it, not as a double: a number
        // within the bound whose text (as every reader gets it) is the bound
        {"UPDATE sale_invoice SET amount = 9999999999999.999 WHERE srno = 1",
         "sale_invoice\tsrno 1\tsales_invoice 00001\tamount\t10000000000000.0\n"},
        {"UPDATE sale_invoice SET sale_qty = 9999999999.99999 WHERE srno = 2",
         "sale_invoice\tsrno 2\tsales_invoice 00001\tsale_qty\t9999999999.99999\n"},
        // a shown amount another tool wrote past a quantity's bound
        {"DROP TRIGGER purchase_numbers_update; DROP TRIGGER purchase_number_bounds_update;"
         "UPDATE purchase SET total_qty = '20,000,000,000'",
         "purchase\tsrno 1\tpurchse_code 00001\ttotal_qty\t20,000,000,000\n"},
        // a document's figure its lists read, left empty by another tool
        {"UPDATE purchase SET total_qty = NULL",
         "purchase\tsrno 1\tpurchse_code 00001\ttotal_qty\tNULL\tempty (NULL): the lists and reports show it unknown\n"},
        {"UPDATE sale_invoice SET net_sale_amount = NULL",
         "sale_invoice\tsrno 1\tsales_invoice 00001\tnet_sale_amount\tNULL\tempty (NULL): the lists and "
         "reports show it unknown\n"},
        // an invoice's tax and discount too: an empty one says nothing of
        // what was charged
        {"UPDATE sale_invoice SET tex_amount = NULL, less_discount = NULL",
         "sale_invoice\tsrno 1\tsales_invoice 00001\ttex_amount\tNULL\tempty (NULL): the lists and reports show "
         "it unknown\n"
         "sale_invoice\tsrno 1\tsales_invoice 00001\tless_discount\tNULL\tempty (NULL): the lists and reports "
         "show it unknown\n"},
        // a line's quantity the period reports add up from every line, and
        // the cost rows the gross profit reads
        {"UPDATE sale_invoice SET sale_qty = NULL WHERE srno = 2",
         "sale_invoice\tsrno 2\tsales_invoice 00001\tsale_qty\tNULL\tempty (NULL): the lists and reports show it "
         "unknown\n"},
        {"UPDATE seles_return SET rtn_qty = NULL",
         "seles_return\tsrno 1\tseles_return_code 00001\trtn_qty\tNULL\tempty (NULL): the lists and reports show "
         "it unknown\n"},
        {"UPDATE cost_total SET totoa_pur = NULL",
         "cost_total\tsrno 1\tsales_no 00001\ttotoa_pur\tNULL\tempty (NULL): the lists and reports show it "
         "unknown\n"},
        // a line's rate (the reprints, receipts and item transactions read
        // it), and a stock row's price (the log-in's stock value leaves it
        // out of its totals)
        {"UPDATE sale_invoice SET sale_rate = NULL WHERE srno = 2",
         "sale_invoice\tsrno 2\tsales_invoice 00001\tsale_rate\tNULL\tempty (NULL): the lists and reports show it "
         "unknown\n"},
        {"UPDATE stock1 SET cost_price = NULL",
         "stock1\tsrno 1\tItem_code 00101\tcost_price\tNULL\tempty (NULL): the lists and reports show it unknown\n"},
        // the cost of a purchase line and of a cost batch
        {"UPDATE purchase SET pur_cost = NULL",
         "purchase\tsrno 1\tpurchse_code 00001\tpur_cost\tNULL\tempty (NULL): the lists and reports show it "
         "unknown\n"},
        {"UPDATE stock_replas SET pur_cost = NULL WHERE srno = 1",
         "stock_replas\tsrno 1\tpuchase_code 00001\tpur_cost\tNULL\tempty (NULL): the lists and reports show "
         "it unknown\n"},
        // a day's stock value (the day end and the month end show it)
        {"INSERT INTO total_cost ([date], total_qty, tatal_cost1, total_sel_cost, total_balan_volus) "
         "VALUES ('2024/03/02', 7, 73.5, 85.75, NULL)",
         "total_cost\tsrno 1\tdate 2024/03/02\ttotal_balan_volus\tNULL\tempty (NULL): the lists and reports show "
         "it unknown\n"},
        {"UPDATE sales_rtn_cost SET total_cost = NULL",
         "sales_rtn_cost\tsrno 1\tsel_rtn_no 00001\ttotal_cost\tNULL\tempty (NULL): the lists and reports show it "
         "unknown\n"},
        {"UPDATE new_item1 SET lock = 'No' WHERE srno = 1", "new_item1\tsrno 1\tItem_code 00101\tlock\tNo\tnot 0 or 1\n"},
        {"UPDATE stock1 SET lochs = '2'", "stock1\tsrno 1\tItem_code 00101\tlochs\t2\tnot 0 or 1\n"},
        {"UPDATE stock1 SET sell_price = 12.345",
         "stock1\tsrno 1\tItem_code 00101\tsell_price\t12.345\tmore than two decimals\n"},
        // a batch's unit cost to four decimals, as a return makes its own
        // batches; a fifth is more than the program writes or reads
        {"UPDATE stock_replas SET pur_cost = 10.85665 WHERE srno = 3",
         "stock_replas\tsrno 3\tpuchase_code Rtn 00001\tpur_cost\t10.85665\tmore than four decimals\n"},
        {"UPDATE stock_replas SET pur_cost = 123456789.12345 WHERE srno = 3",
         "stock_replas\tsrno 3\tpuchase_code Rtn 00001\tpur_cost\t123456789.12345\tmore than four decimals\n"},
        // any other figure to four decimals: a fifth is read rounded, half
        // to even, and named with the figure it is read as
        {"UPDATE sale_invoice SET net_sale_amount = 24.70005 WHERE srno = 1",
         "sale_invoice\tsrno 1\tsales_invoice 00001\tnet_sale_amount\t24.70005\tmore than four decimals: read as "
         "24.7\n"},
        {"UPDATE puchase_return SET total_qty = 0.12345",
         "puchase_return\tsrno 1\tpuchase_return_code 00001\ttotal_qty\t0.12345\tmore than four decimals: read "
         "as 0.1234\n"},
        {"UPDATE stock_replas SET sell_cost = 12.2566 WHERE srno = 3",
         "stock_replas\tsrno 3\tpuchase_code Rtn 00001\tsell_cost\t12.2566\tmore than two decimals\n"},
        // a sale of stock without its cost row: its goods would come back
        // at no cost
        {"DELETE FROM cost_total",
         "sale_invoice\tsrno 1\tsales_invoice 00001\tsales_invoice\t00001\tstock sold, no cost row (cost_total)\n"},
        // draw rows that cost other than the sale's cost row: not the
        // sale's record (a hand edit), listed once for the sale
        {"UPDATE sale_draw SET unit_cost = 12",
         "sale_draw\tsrno 1\tsales_invoice 00001\tunit_cost\t24.00\tthe invoice's draw rows cost 24.00, its cost "
         "row (cost_total) 21.00\n"},
        {"UPDATE sale_draw SET qty = 0.4 WHERE srno = 2",
         "sale_draw\tsrno 1\tsales_invoice 00001\tunit_cost\t19.95\tthe invoice's draw rows cost 19.95, its cost "
         "row (cost_total) 21.00\n"},
        {"UPDATE stock1 SET Qty = -3; UPDATE stock_replas SET pur_qty = 0",
         "stock1\tsrno 1\tItem_code 00101\tQty\t-3\tnegative stock\n"
         "stock1\tsrno 1\tItem_code 00101\tQty\t-3\topen batches hold 0\n"},
        {"UPDATE stock1 SET Qty = 9", "stock1\tsrno 1\tItem_code 00101\tQty\t9\topen batches hold 7\n"},
        {"UPDATE stock1 SET Qty = 6", "stock1\tsrno 1\tItem_code 00101\tQty\t6\topen batches hold 7\n"},
        // each figure read as the program reads it: a text another tool
        // wrote is its figure, and a batch of five decimals counts the
        // figure it reads as
        {"DROP TRIGGER stock1_numbers_update; DROP TRIGGER stock1_number_bounds_update;"
         "UPDATE stock1 SET Qty = '1,009'",
         "stock1\tsrno 1\tItem_code 00101\tQty\t1,009\topen batches hold 7\n"},
        {"UPDATE stock_replas SET pur_qty = 6.99985 WHERE srno = 1",
         "stock1\tsrno 1\tItem_code 00101\tQty\t7\topen batches hold 6.9998\n"
         "stock_replas\tsrno 1\tpuchase_code 00001\tpur_qty\t6.99985\tmore than four decimals: read as 6.9998\n"},
        // a stock of five decimals is named as such, and is the figure
        // every reader reads, 7, what its batches hold
        {"UPDATE stock1 SET Qty = 7.00001",
         "stock1\tsrno 1\tItem_code 00101\tQty\t7.00001\tmore than four decimals: read as 7\n"},
        // what a sales return brings back beyond the batches' room stays out
        // of them, no more
        {"UPDATE seles_return SET rtn_qty = 2; UPDATE sales_rtn_cost SET total_cost = 21; UPDATE stock1 SET Qty = 10",
         "stock1\tsrno 1\tItem_code 00101\tQty\t10\topen batches hold 7, sales returns brought back 2\n"},
        // a return that took units back and stored no cost row (an older
        // version's), and returns that gave back more than the sale booked
        {"DELETE FROM sales_rtn_cost; UPDATE seles_return SET rtn_qty = 2; UPDATE stock1 SET Qty = 9",
         "seles_return\tsrno 1\tseles_return_code 00001\titem_code\t00101\tstock returned, no cost row "
         "(sales_rtn_cost)\n"},
        {"UPDATE sales_rtn_cost SET total_cost = 30",
         "cost_total\tsrno 1\tsales_no 00001\ttotoa_pur\t21.00\tthe invoice's returns give back 30.00 "
         "(sales_rtn_cost), more than its cost row\n"},
        // all it sold back, and less given back than it booked (an older
        // version's return that booked less than the sale's record)
        {"UPDATE seles_return SET rtn_qty = 2; UPDATE sales_rtn_cost SET total_cost = 20; UPDATE stock1 SET Qty = 9",
         "cost_total\tsrno 1\tsales_no 00001\ttotoa_pur\t21.00\tthe invoice's returns give back 20.00 "
         "(sales_rtn_cost) for all it sold, less than its cost row\n"},
        // a stock item without its stock row (the bag, code 5, keeps none)
        {"DELETE FROM stock1", "new_item1\tsrno 1\tItem_code 00101\tItem_code\t00101\tno stock row\n"},
        {"DELETE FROM new_custem1 WHERE custem_code = '00002'",
         "sale_invoice\tsrno 1\tsales_invoice 00001\tcu_code\t00002\tno such customer\n"
         "seles_return\tsrno 1\tseles_return_code 00001\tcus_code\t00002\tno such customer\n"},
        {"DELETE FROM supplier1",
         "purchase\tsrno 1\tpurchse_code 00001\tsuplier_code\t00001\tno such supplier\n"
         "puchase_return\tsrno 1\tpuchase_return_code 00001\tsuppli_code\t00001\tno such supplier\n"},
        {"DELETE FROM new_item1 WHERE Item_code = '00101'",
         "sale_invoice\tsrno 1\tsales_invoice 00001\titem\t00101\tno such item\n"
         "purchase\tsrno 1\tpurchse_code 00001\titem_code\t00101\tno such item\n"
         "seles_return\tsrno 1\tseles_return_code 00001\titem_code\t00101\tno such item\n"
         "puchase_return\tsrno 1\tpuchase_return_code 00001\titemcode\t00101\tno such item\n"},
        // the bag sold on 00001: in neither list; then in the counter's list
        // alone, where its sales are sound but it cannot be received
        {"DELETE FROM new_item1 WHERE Item_code = '5'",
         "sale_invoice\tsrno 2\tsales_invoice 00001\titem\t5\tno such item\n"},
        {"DELETE FROM new_item1 WHERE Item_code = '5';"
         "INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES ('5', 'Bag', 0.1, 0.2)",
         "non_item\tsrno 1\titem_code 5\titem_code\t5\tno item-master row: it cannot be received\n"},
        // a name an import left empty (NULL), and a document line without
        // a date: listed with an empty cell, named to be filled in
        {"UPDATE new_custem1 SET newcustem = NULL WHERE custem_code = '00002';"
         "UPDATE supplier1 SET supplier_name = NULL",
         "new_custem1\tsrno 2\tcustem_code 00002\tnewcustem\tNULL\tempty (NULL): listed with an empty name\n"
         "supplier1\tsrno 1\tsupplier_code 00001\tsupplier_name\tNULL\tempty (NULL): listed with an empty name\n"},
        {"UPDATE new_item1 SET New_item = NULL WHERE Item_code = '5';"
         "INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES ('5', NULL, 0.1, 0.2)",
         "non_item\tsrno 1\titem_code 5\titem\tNULL\tempty (NULL): listed with an empty name\n"
         "new_item1\tsrno 2\tItem_code 5\tNew_item\tNULL\tempty (NULL): listed with an empty name\n"},
        {"UPDATE sale_invoice SET [date] = NULL WHERE srno = 2; UPDATE puchase_return SET [date] = NULL",
         "sale_invoice\tsrno 2\tsales_invoice 00001\tdate\tNULL\tempty (NULL): listed with an empty date, in no "
         "date range\n"
         "puchase_return\tsrno 1\tpuchase_return_code 00001\tdate\tNULL\tempty (NULL): listed with an empty date, "
         "in no date range\n"},
        // a time no form reads, or left empty on a dated line: the
        // document is in no hour of the hourly report (a line without a
        // date is in no day at all: its date is named)
        {"UPDATE sale_invoice SET [time] = '25:00' WHERE srno = 1; UPDATE purchase SET [time] = NULL;"
         "UPDATE puchase_return SET [date] = NULL, [time] = NULL",
         "sale_invoice\tsrno 1\tsales_invoice 00001\ttime\t25:00\tno time any form reads: in no hour of the hourly "
         "report\n"
         "purchase\tsrno 1\tpurchse_code 00001\ttime\tNULL\tempty (NULL): in no hour of the hourly report\n"
         "puchase_return\tsrno 1\tpuchase_return_code 00001\tdate\tNULL\tempty (NULL): listed with an empty date, "
         "in no date range\n"},
        // a stock-value snapshot, a log-in and an automatic backup stored
        // without a day, and a log-in's time left empty or no time
        {"INSERT INTO total_cost ([date], [time], total_qty, tatal_cost1, total_sel_cost, total_balan_volus) "
         "VALUES (NULL, '09:00:00', 7, 73.5, 85.75, 73.5);"
         "INSERT INTO in_out (username, in_out, [date], [time]) VALUES ('Admin', 'In', NULL, '09:00:00'), "
         "('Admin', 'Out', '2024/03/04', NULL), ('Admin', 'In', '2024/03/05', '9 am');"
         "INSERT INTO backup_coun (bbb, [date]) VALUES ('12:00:00', NULL)",
         "total_cost\tsrno 1\tstock-value snapshot\tdate\tNULL\tempty (NULL): in no day's report or range\n"
         "in_out\tsrno 1\tusername Admin\tdate\tNULL\tempty (NULL): in no day's report or range\n"
         "in_out\tsrno 2\tusername Admin\ttime\tNULL\tempty (NULL): shown empty on the In Out Report\n"
         "in_out\tsrno 3\tusername Admin\ttime\t9 am\tno time any form reads: shown as stored on the In Out "
         "Report\n"
         "backup_coun\tsrno 1\tautomatic backup\tdate\tNULL\tempty (NULL): the backup of no day\n"},
        // a document line an import left without its number
        {"UPDATE purchase SET purchse_code = NULL",
         "purchase\tsrno 1\tpurchse_code NULL\tpurchse_code\tNULL\tempty (NULL): listed with an empty number, "
         "which no search, return or reprint finds\n"},
        // settings in force that another tool left with empty (NULL) columns
        {"INSERT INTO setting_print (pos, report, cash) VALUES ('POS-58', 'Laser', 'Drawer');"
         "INSERT INTO setting_print (pos) VALUES ('POS-80')",
         "setting_print\tsrno 2\tin force\treport\tNULL\tempty (NULL): read as empty\n"
         "setting_print\tsrno 2\tin force\tcash\tNULL\tempty (NULL): read as empty\n"},
        {"INSERT INTO setting_backup (Backup1, backup2, ens_ask, sell_inv, file_qty, datapath, Auto_bak, Auto_file) "
         "VALUES ('/b', '', '2 - No', '2 - No', '0', '', '1 - Yes', '1')",
         "setting_backup\tsrno 1\tin force\tauto_time\tNULL\tempty (NULL): read as empty\n"},
        {"INSERT INTO setting_backup (Backup1, backup2, ens_ask, sell_inv, file_qty, datapath, Auto_bak, auto_time, "
         "Auto_file) VALUES ('/b', '', '2 - No', '2 - No', '0', '', '1 - Yes', 'noon', '1')",
         "setting_backup\tsrno 1\tin force\tauto_time\tnoon\tnot a time: no automatic backup is made\n"},
        {"UPDATE setting_username SET name = NULL",
         "setting_username\tsrno 1\tusername Admin\tname\tNULL\tempty (NULL): read as empty\n"},
        {"INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email) "
         "VALUES ('S01', 'Corner Shop', '', '', '', '', '')",
         "Setting_detals\tsrno 1\tCode S01\tweb\tNULL\tempty (NULL): read as empty\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        fs::copy_file(sound, db_file(), fs::copy_options::overwrite_existing);
        db::exec_file_sql(db_file(), c.damage);
        EXPECT_EQ(run({"--check"}), 1);
        EXPECT_EQ(out_.str(), c.listed);
    }
    // the last unit cost a sale's cost row keeps, left empty, is a note:
    // nothing reads it; the notes of dates in another form are said apart
    fs::copy_file(sound, db_file(), fs::copy_options::overwrite_existing);
    db::exec_file_sql(db_file(), "UPDATE cost_total SET pur_cost = NULL");
    EXPECT_EQ(run({"--check"}), 0) << out_.str() << err_.str();
    EXPECT_EQ(out_.str().rfind("cost_total\tsrno 1\tsales_no 00001\tpur_cost\tNULL\tempty (NULL): the last unit cost "
                               "kept with the sale's cost, which nothing reads (a note)\n"
                               "tavrin-setup: 1 value(s) listed above as \"(a note)\" are left empty where nothing "
                               "reads them: no window, list, report or posting depends on them (nothing is wrong "
                               "with them)\n"
                               "tavrin-setup: every stored figure is within bounds",
                               0),
              0u)
        << out_.str();
    db::exec_file_sql(db_file(), "UPDATE sale_invoice SET [date] = '2024-03-02'");
    EXPECT_EQ(run({"--check"}), 0) << out_.str() << err_.str();
    EXPECT_NE(out_.str().find("tavrin-setup: 2 date(s) or time(s) listed above are stored in another form than the "
                              "program's and read as the day or time named beside them, in every report and list (a "
                              "note: nothing is wrong with them)\n"
                              "tavrin-setup: 1 other value(s) listed above as \"(a note)\" are left empty"),
              std::string::npos)
        << out_.str();
    // an empty column of a settings row no longer in force is history: the
    // program reads the newest row only
    fs::copy_file(sound, db_file(), fs::copy_options::overwrite_existing);
    db::exec_file_sql(db_file(), "INSERT INTO setting_genaral DEFAULT VALUES;"
                                 "INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('NO', '', '')");
    EXPECT_EQ(run({"--check"}), 0) << out_.str();
    // a figure another tool wrote as the lists show it is that figure; the
    // lists read no document figure from a document's later lines
    fs::copy_file(sound, db_file(), fs::copy_options::overwrite_existing);
    db::exec_file_sql(db_file(), "DROP TRIGGER sale_invoice_numbers_update; "
                                 "DROP TRIGGER sale_invoice_number_bounds_update; "
                                 "UPDATE sale_invoice SET amount = '1,250.00 ', gross_sell = ' 1375', "
                                 "total_qty = '' WHERE srno = 1;"
                                 "UPDATE sale_invoice SET net_sale_amount = NULL, tex_amount = NULL WHERE srno = 2");
    EXPECT_EQ(run({"--check"}), 0) << out_.str();
    // an empty text is a name: the owner gave it
    fs::copy_file(sound, db_file(), fs::copy_options::overwrite_existing);
    db::exec_file_sql(db_file(), "UPDATE new_custem1 SET newcustem = ''; UPDATE new_item1 SET New_item = ''");
    EXPECT_EQ(run({"--check"}), 0) << out_.str();
    // a large unit cost to four decimals is one too
    fs::copy_file(sound, db_file(), fs::copy_options::overwrite_existing);
    db::exec_file_sql(db_file(), "UPDATE stock_replas SET pur_cost = 123456789.1234 WHERE srno = 3");
    EXPECT_EQ(run({"--check"}), 0) << out_.str();
    // a sales return whose units no batch had room for: the stock is above
    // the batches by no more than what came back, as the return leaves it
    fs::copy_file(sound, db_file(), fs::copy_options::overwrite_existing);
    db::exec_file_sql(db_file(),
                      "UPDATE seles_return SET rtn_qty = 2; UPDATE sales_rtn_cost SET total_cost = 21; "
                      "UPDATE stock1 SET Qty = 9");
    EXPECT_EQ(run({"--check"}), 0) << out_.str();
}

#pragma once
// The one database connection of the program and the error reporter every
// event handler reports to.
#include <cstdint>
#include <functional>
#include <string>

#include "form/domain/database.h"
#include "platform/db/connection.h"
#include "platform/rt/error.h"

// Opens conn on the data source "tavrin": -1 when it is open after the
// attempt, 0 otherwise (also when it was open already). Shows nothing.
std::int16_t db_connect();
// Why the last db_connect left conn closed: the error's number (e.g.
// rt::ErrDbReadOnly for a read-only database), 0 when it did not fail.
std::int32_t db_connect_failure();
// The data layer's words for that failure (which database, why), "" when
// it did not fail or gave none.
std::string db_connect_failure_words();
// Opens `connection` with "DSN=" + name: -1 when open afterwards, else 0.
// A failure of the open propagates.
std::int16_t db_open(std::string& name, db::Connection& connection);

// Shows the message for an error; after -2147467259 ("Not Data base
// Connect" with the data layer's reason below it), or an error saying the
// database is damaged, the program ends. A save the disk refused or one into
// a replaced file is said in the data layer's words, and the window goes on.
void show_error(const rt::Error& e);
// The same for the exception being handled (inside a catch block).
void show_error();

// Installs show_error as the reporter of every event handler.
void install_error_reporter();

// Replaces the data-source name db_connect opens (tests and set-up).
void set_dsn_override(const std::string& name);

// The SQLite file of the data source db_connect opens, as the user's
// odbc.ini names it ("" for a source of another driver or one not there).
std::string source_database_file();
// At the start, before the till's lock is taken beside the shop's database:
// a file the data source names that is not there (its disk unplugged, its
// folder gone) is said as the splash says a database that does not open
// ("Not Connection Database" over the data layer's words, with the way
// back: the disk made reachable again, or the shop restored there), and the
// program ends with status 1, having made nothing at that path: a restore
// there stays refused while the disk is away. Before that, a data source
// that neither odbc.ini defines (the program started before tavrin-setup)
// is said (no_shop_yet_message) and the program ends with status 1; after
// it, a folder the start writes into (the database's, where the till's lock
// goes; the report templates') on a disk that is away (db::use_folder: its
// mount point is a folder of the PC's own disk now) is said, naming the
// folder and the disk, and the program ends with status 1. Nothing happens
// otherwise. Nothing is made before this is called.
void end_on_missing_database();
// What end_on_missing_database says of a shop whose file is not there or
// a folder the start writes into on a disk that is away ("" when neither):
// also what `tavrin --screenshot` refuses on, before it writes a template.
std::string missing_or_away_shop_words();
// At the start, once the shop's folders were looked at: where the program's
// memory of the disks cannot be read or kept (db::disk_memory_trouble), a
// box says so with its file and the fix; the start goes on.
void say_disk_memory_trouble();
// "No shop is set up for this user yet: ...": what the start says where the
// data source is not registered, with the command that makes the shop.
std::string no_shop_yet_message();
// Ends the program over a damaged database, saying so plainly with the way
// back (a backup put back), with a non-zero exit status; `why` is what is
// wrong, "" to look at the file.
[[noreturn]] void end_on_damaged_database(std::string why);
// At the start, before any window reads: opens the data source and asks
// through the connection which SQLite database it works on and its version;
// that database is brought to the schema this program ships
// (db::upgrade_database, after a copy of it), saying so once in a box, and
// what an interrupted copy left beside it is removed. A schema folder the
// program cannot read, a database newer than the program or without a
// schema version, or one that cannot be brought up, is said plainly and the
// program ends with a non-zero status. A source of another driver is left
// as it is; one that does not open is left to the open's own message.
// `before_box` runs before any box shows.
void bring_database_up_to_date(const std::function<void()>& before_box = {});

// ---- small window helpers ----
namespace ui { class TextBox; }
// Sets the main window frmmen enabled again.
void enable_main();
// Selects the whole text of a box (typing then replaces it).
void sel_text(ui::TextBox& box);
// "Goto Setting", then the settings window frmsetting shown modally.
void goto_setting();

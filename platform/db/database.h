#pragma once
// Where the shop's data lives, how a new database file is built from the
// schema folder and an older one brought up to date. The copies kept whole
// (kept_copies.h) and the data source's odbc.ini (data_source.h) have
// headers of their own, included here for the callers of this one.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/kept_copies.h"

namespace db {

// $TAVRIN_ROOT, or ~/.local/share/tavrin when unset.
std::string root_dir();
std::string data_dir();        // root/data
// The program's own default data folder under the user's home,
// ~/.local/share/tavrin/data ("" without a home).
std::string home_data_dir();
// Whether `folder` is that folder or one above it inside the home folder
// (~/.local, ~/.local/share, ...): the program's own, which a first set-up
// and a new shop make where missing. A home's own folders are never the
// mount point of a disk; any other missing folder on the shop file's path
// may be a disk that is away.
bool own_home_folder(const std::string& folder);
std::string database_file();   // root/data/tavrin.db
// The shop's database file as the program opens it, for the set-up
// command's work on the file itself (--check, --restore): the SQLite file
// the data source `dsn` names, found as the program finds it
// (sqlite_source_file: the user's odbc.ini, else the PC's), made absolute;
// where neither odbc.ini defines the data source, database_file(), the file
// the set-up command registers. Refuses (rt::Error, its description for the
// shop) a data source whose file cannot be told: one of another driver (a
// database server's) or one that names no Database.
std::string shop_database_file(const std::string& dsn = "tavrin");
// What the shop does where the file its data source names is not there (its
// disk unplugged, its folder gone): one sentence, the same wherever that is
// found (the program's start, the set-up commands).
std::string missing_database_fix();
// The file a name of the database leads to: every link on the way followed
// (a link that leads nowhere too, to the name it gives), an absolute path
// without links. SQLite opens that file and keeps its log and index beside
// it, so whatever goes beside the database (a kept copy, a restore's work
// folder) goes there too, and what replaces the database replaces that file,
// leaving the link a link.
std::string real_database_file(const std::string& file);
std::string report_dir();      // root/Report
// The folder of the files shipped with the program (schema/, report/), found
// from where the program itself is: share/tavrin beside its bin/ folder once
// installed, else share/tavrin beside the program in its build folder. Never
// the source tree, so a program copied or installed elsewhere finds its own.
std::string shipped_dir();
// The schema folder: $TAVRIN_SCHEMA_DIR, else the one shipped with the program.
std::string schema_dir();

// One numbered file of the schema folder.
struct SchemaFile {
    int number = 0;
    std::string path;
};
// The schema folder's numbered files, in number order: every file whose
// name starts with its number (above 0) and ends in ".sql"
// (014_settings_version.sql), the one list that building, upgrading and
// restoring a database apply. Each of them can be read. Refuses (an
// rt::Error whose description names the folder or file and the fix, for the
// shop) a folder that is not there, cannot be read or holds no such file, a
// file that cannot be read, and two files of one number: what the program
// cannot read, it does not work on.
std::vector<SchemaFile> schema_files(const std::string& schema = schema_dir());
// A schema file's text; refused like schema_files when it cannot be read.
std::string schema_text(const SchemaFile& file);

// Build a new database from the schema folder's numbered SQL files
// (schema_files, applied in number order; the database's user_version is the
// highest number applied). The file is created owner-only (0600), and so is
// its folder (0700) when this makes it. Refuses (error 58, "File already exists") when the
// file exists: existing data is never replaced.
void create_database(const std::string& file, const std::string& schema = schema_dir());
// The newest schema version the folder's files make (the highest number).
int newest_schema_version(const std::string& schema = schema_dir());

// What upgrade_database did: the database's version before and after (the
// same when it was up to date), and the copy of the file taken first ("" when
// none was taken).
struct SchemaUpgrade {
    int from = 0;
    int to = 0;
    std::string copy;
    bool changed() const { return from != to; }
};
enum class CopyFirst { Yes, No };
// Brings an existing database to the newest version of the schema folder:
// the files numbered above its user_version, all of them in one
// transaction, so a failure leaves it as it was. With CopyFirst::Yes the
// database as it was is first copied whole, owner-only, beside it (beside
// the file a link leads to: real_database_file)
// (<file>.version-N, .2, .3 ... when that name is taken; removed again when
// the upgrade fails). Two programs starting at once on an old database bring
// it up once: the second finds it done. Refuses (an rt::Error whose
// description is for the shop) a database newer than the schema folder (the
// shop of a newer program) and one without a schema version; a schema file
// that fails is named.
SchemaUpgrade upgrade_database(const std::string& file, const std::string& schema = schema_dir(),
                               CopyFirst copy = CopyFirst::Yes);
int schema_version(const std::string& file);

class Connection;
// The SQLite database an open connection works on, as the connection itself
// sees it: its file and its schema version (user_version), whichever
// odbc.ini defines the data source (the user's own, or the PC's,
// /etc/odbc.ini). None for a data source of another driver (the shop's own
// database server). A failed read raises: a check that could not be made is
// not passed.
struct ConnectedDatabase {
    std::string file;
    int version = 0;
};
std::optional<ConnectedDatabase> connected_database(Connection& c);
// Whether the database of an open connection has a table of that name, as
// its driver's catalog lists it (any driver). A failed ask raises.
bool has_table(Connection& c, const std::string& name);

// What the shop is told when its database was brought up to date ("The
// shop's database was brought from version 10 to 13", with the copy).
std::string upgraded_message(const SchemaUpgrade& done);

// Run SQL text (several statements) on a database file directly, outside
// the ODBC connection: used to build and upgrade the schema.
void exec_file_sql(const std::string& file, const std::string& sql);

}  // namespace db

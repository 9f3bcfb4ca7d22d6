#pragma once
// Creating a new shop: the database file with its schema, the first user
// "Admin", and the set-up command that also registers the data source.
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/db/database.h"

namespace db {

// Builds a new shop database in `file` from the schema folder and creates
// the user "Admin" with `admin_password`, kept only as a salted slow hash,
// together with Admin's first rights save (every window opened, saved and
// printed). Refuses with error 58 when the file exists (nothing is touched)
// and with error 5 when the password is empty. A failure leaves no file.
void create_shop(const std::string& file, const std::string& admin_password,
                 const std::string& schema = schema_dir());

// The set-up command ("tavrin-setup [--if-missing]"): creates the shop
// database at database_file(), registers the data source "tavrin" in the
// user's odbc.ini and creates "Admin" with the password in
// TAVRIN_ADMIN_PASSWORD, or with a generated one that it prints once.
// When the database exists it changes nothing and fails (exit status 1);
// with --if-missing it succeeds instead, after bringing that database's
// schema up to date (the schema files numbered above its version). Where
// the shop may be made is the shop gate's (shop_gate.h), asked before
// anything is made, remembered or forgotten (status 2, nothing made);
// "--new-disk" with set-up, --if-missing or --new-shop says the shop's
// folder is truly new: its missing folders are made and the disks
// remembered above it forgotten.
// Returns the exit status. "--restore BACKUP" puts a backup back
// (restore_command), "--reset-password USER" sets a user's password.
// "tavrin-setup --check": lists on `out` every row of the existing database
// (the file the data source opens: shop_database_file) the program cannot use (stored_unusable: table, srno, key, column, value,
// and what is wrong unless it is a figure out of bounds), one a line,
// changing nothing; and, as notes, the dates and times stored in another
// form than the program's with what each is read as, and the figures
// nothing reads left empty, which are no fault (each kind said apart
// after the list).
// Returns 0 when there is none, 1 when there is any (or
// the database is older than the schema, or the file is one this user may
// not read: said as the program says it, whose file it is and the fix), 2
// when the database is not there (said with the way back) or is on a disk
// that is away (disk.h: a copy under the empty mount point), cannot be read
// as a database, has no schema version or is newer than the schema, or the
// schema folder cannot be read (schema_files). --if-missing and
// --reset-password refuse a file this user may not read in the same words
// (status 1); on a file that is not there every command has status 2.
// A log or an index its reads made beside the shop (tavrin.db-wal, -shm)
// is not left there.
int check_command(std::ostream& out, std::ostream& err);

// "tavrin-setup --forget-disk MOUNT-POINT": a disk remembered (disk.h)
// that is gone for good is forgotten (0); one not remembered is said, with
// what is remembered and whether /etc/fstab names it (1), and so is a disk
// mounted there now (forget_refusal, shop_gate.h), nothing forgotten (1).
int forget_disk_command(const std::string& mount_point, std::ostream& out, std::ostream& err);

int setup_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace db

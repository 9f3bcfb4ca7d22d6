#pragma once
#include <string>

// The automatic daily backup: what one tick of the main window's timer
// `timbackup` does (every second while the timer is on: from the main
// window's load on, but while the settings or the backup window is open).
//
//   1. The clock (server::AutoBackupClock, the main window's
//      `backup_clock`) says what is due at the tick's moment; `labtime`
//      shows the tick's time, `labtime_backup` the time set. Nothing to
//      make (no settings, no time, the option off at the time), a day
//      already done, before the time, or in the pause after a day's failed
//      try: nothing more; the next tick looks again, so a program left
//      running makes the next day's backup at its time. A time stored that
//      is no time is said once (for each text stored).
//   2. At or after the time, the option on, no backup of today counted:
//      the database is backed up into the first backup folder saved (the
//      second where the first is not set or cannot take it, and as well
//      where the first is on the database's disk), named by the counter
//      row written for it, logged, and the automatic backup the kept count
//      older is deleted. "Backup completely" flashes only when the file was
//      made and opens in every folder asked, none on the disk of the shop's
//      database, and no counter row is dated after today; anything else (a
//      folder and why, as the sale's backup says it, a disk away with both
//      ways out, each earlier day whose time came while the settings or
//      the backup window held the timer and that no backup counts, a
//      counter row dated after today with its date and the PC's clock)
//      stays on the main window as the automatic backup's
//      until it is clicked, and is said at the next start while nobody has
//      clicked it; its sentence about a counter row dated after today goes
//      by itself once the clock has passed every such row (the line with
//      it where it said nothing else). A day not backed up is tried again
//      after the clock's pause.
//
// Failures of step 1 end the tick and are reported (the timer stays on);
// the backup itself reports nothing but its message on the main window.

// The tick of frmmen.timbackup: reads and writes the main window's
// `timbackup`, `labtime`, `labtime_backup`, `labcou`, `labmessage` and
// `timpb`; the backup names the session's user.
void timbackup_tick();

// The automatic backup's message that nobody has seen yet (clicked away on
// the main window), kept across a close of the program in
// `.tavrin-backup-unseen` beside the memory of the disks (db::disks_file):
// "" when none. A note there that is not one whole line as the program
// writes it is set aside (.damaged) and said instead. Kept anew (or forgotten, with "") by each automatic backup and
// forgotten by the click.
std::string unseen_backup_message();
void keep_unseen_backup_message(const std::string& text);

// At the start of the main window: what a backup killed before it could
// finish left in the two backup folders saved last (the hidden
// ".<name>.part" files and folders, server::remove_leftovers) is removed.
// A folder not saved or not there is passed over; nothing is reported.
void remove_backup_leftovers();

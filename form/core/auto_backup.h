#pragma once
#include <string>

// The automatic daily backup: what one tick of the main window's timer
// `timbackup` does (every second while the timer is on).
//
//   1. Newest `setting_backup` row; `labtime` := the tick's time. No row:
//      the timer stops.
//   2. `labtime_backup` := the configured time. A `backup_coun` row dated
//      today or later: the day is done, the timer stops.
//   3. Before the configured time: nothing more; the next tick looks again.
//   4. At or after it: with the option off the timer stops; with it on the
//      database is backed up into the first backup folder saved (the second
//      where the first is not set or cannot take it), named by the counter
//      row written for it, logged, and the automatic backup the kept count
//      older is deleted. "Backup completely" flashes only when the file was
//      made and opens in every folder asked, none on the disk of the shop's
//      database; anything else (a folder and why, as the sale's backup says
//      it) stays on the main window until it is clicked, and is said at
//      the next start while nobody has clicked it. A day not backed up
//      keeps the timer on: it tries again after a pause.
//
// Failures of steps 1 to 3 end the tick and are reported (the timer stays
// on); the backup itself reports nothing but its message on the main window.

// The tick of frmmen.timbackup: reads and writes the main window's
// `timbackup`, `labtime`, `labtime_backup`, `labcou`, `labmessage` and
// `timpb`; the backup names the session's user.
void timbackup_tick();

// The automatic backup's message that nobody has seen yet (clicked away on
// the main window), kept across a close of the program in
// `.tavrin-backup-unseen` beside the remembered disks (db::disks_file): ""
// when none. Kept anew (or forgotten, with "") by each automatic backup and
// forgotten by the click.
std::string unseen_backup_message();
void keep_unseen_backup_message(const std::string& text);

// At the start of the main window: what a backup killed before it could
// finish left in the two backup folders saved last (the hidden
// ".<name>.part" files and folders, server::remove_leftovers) is removed.
// A folder not saved or not there is passed over; nothing is reported.
void remove_backup_leftovers();

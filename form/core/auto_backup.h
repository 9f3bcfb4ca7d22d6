#pragma once
#include <string>

// The automatic daily backup: what one tick of the main window's timer
// `timbackup` does (every second while the timer is on).
//
//   1. The clock (server::AutoBackupClock, the main window's
//      `backup_clock`) says what is due at the tick's moment; `labtime`
//      shows the tick's time, `labtime_backup` the time set. Nothing to
//      wait for (no settings, no time, the day done, the option off at
//      the time): the timer stops. A time stored that is no time is said
//      once and the timer stops.
//   2. Before the time, or in the pause after a day's failed try: nothing
//      more; the next tick looks again.
//   3. At or after it, the option on: the database is backed up into the
//      first backup folder saved (the second where the first is not set or
//      cannot take it, and as well where the first is on the database's
//      disk), named by the counter row written for it, logged, and the
//      automatic backup the kept count older is deleted. "Backup
//      completely" flashes only when the file was made and opens in every
//      folder asked, none on the disk of the shop's database; anything
//      else (a folder and why, as the sale's backup says it, a disk away
//      with both ways out) stays on the main window as the automatic
//      backup's until it is clicked, and is said at the next start while
//      nobody has clicked it. A day not backed up keeps the timer on: the
//      clock tries again after a pause.
//
// Failures of steps 1 and 2 end the tick and are reported (the timer stays
// on); the backup itself reports nothing but its message on the main window.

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

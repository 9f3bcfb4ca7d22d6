#pragma once
// The program's start opens the shop's data source on a thread of its own
// while its first window is made (opening the database reads its whole
// schema). The next db_connect() waits for that open and answers -1 when it
// opened the source; a failed open is tried again there, as a second
// db_connect would. Nothing else touches the connection before that call.
void db_connect_in_background();

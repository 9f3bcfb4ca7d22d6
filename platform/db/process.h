#pragma once
// The processes of this computer, as the files they leave are judged by.
namespace db {

// Whether process `pid` of this computer still runs (one of another user
// counts too); false for 0 and below.
bool process_alive(long pid);

}  // namespace db

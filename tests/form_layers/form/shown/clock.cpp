// A form/ source that dates a document by reading its own date label back,
// which another program may have written and which a window left open past
// midnight still shows.
#include "platform/rt/datetime.h"
#include "platform/ui/ui.h"

rt::Date stamped(const ui::Label& labdate) { return rt::parse_datetime(labdate.Caption())->date; }

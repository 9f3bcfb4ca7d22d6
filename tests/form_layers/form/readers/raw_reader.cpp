// A form/ source that reads a stored value: through its readers, or, with
// RAW_READER defined, by that raw reader of db::Value. Compiled as a form/
// library compiles its sources, the raw reader is refused with words that
// name the reader to use.
#include "platform/db/stored_figures.h"
#include "platform/db/value.h"

bool read_stored(const db::Value& v) {
#ifdef RAW_READER
    return sizeof(v.RAW_READER()) > 0;
#else
    return db::known_figure(v) && db::posting_figure(v) && db::stored_date(v) && db::own_whole_number(v) > 0 &&
           db::flag(v.raw()) && !v.text_or("").empty();
#endif
}

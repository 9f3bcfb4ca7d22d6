/*
 * Turns stored text into an optional figure and compares such figures by value, so that a save can
 * tell a real change from different spelling.
 */
#include "form/domain/listed.h"

#include <stdexcept>

#include "platform/db/number_bounds.h"

namespace listed {

Figure read(const std::string& stored) { return db::figure(stored); }

bool same(const Figure& listed, const std::string& stored_now) { return db::figure(stored_now) == listed; }

bool changed(const Figure& listed, const Figure& now, const std::string& what) {
    if (listed && !now)
        throw std::logic_error(what + " was handed over as no figure where the list read " + listed->text());
    return now != listed;
}

}  // namespace listed

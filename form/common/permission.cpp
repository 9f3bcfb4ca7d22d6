/*
 * Shows the refusal box and gives the toolkit its question about other tills' saves.
 */
#include "form/common/permission.h"

#include "form/domain/database.h"
#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"

void no_permission() { ui::msgbox("No Permission", ui::OkOnly + ui::Exclamation, "Message"); }

bool permitted(bool allowed) {
    if (!allowed) no_permission();
    return allowed;
}

void follow_other_tills() {
    // Mutable, since the captured OtherSaves is kept from one ask to the next.
    ui::follow_rules([saves = database::OtherSaves()]() mutable {
        db::Connection& c = database::conn();
        return c.is_open() && saves.since_last_ask(c);
    });
}

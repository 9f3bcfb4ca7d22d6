#include "form/common/permission.h"

#include "platform/ui/msgbox.h"

void no_permission() { ui::msgbox("No Permission", ui::OkOnly + ui::Exclamation, "Message"); }

bool permitted(bool allowed) {
    if (!allowed) no_permission();
    return allowed;
}

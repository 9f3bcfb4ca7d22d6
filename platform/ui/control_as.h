#pragma once
// A window's control found by its name, as the kind the caller uses: for
// code shared by windows that have the same controls (the sale windows).
#include <string>

#include "platform/rt/error.h"
#include "platform/ui/form.h"

namespace ui {

// The control `name` of `f` as a C; error 424 "Object required" when the
// window has no control of that name and kind.
template <class C>
C& control_as(Form& f, const char* name) {
    auto* c = dynamic_cast<C*>(f.control(name));
    if (!c) rt::raise(424, std::string("Object required: ") + f.Name() + "." + name, "tavrin");
    return *c;
}

}  // namespace ui

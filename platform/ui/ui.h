#pragma once
// Everything a window needs from the toolkit layer.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/looks.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/picture.h"
#include "platform/ui/program.h"
#include "platform/ui/types.h"

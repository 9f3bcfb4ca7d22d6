#pragma once
// A rule that reaches a window by a relative path.
#include "../core/frmmen.h"

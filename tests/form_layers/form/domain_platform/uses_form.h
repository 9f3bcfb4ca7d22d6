#pragma once
// A rule that reaches for a window: the window layer in the domain.
#include "platform/ui/form.h"

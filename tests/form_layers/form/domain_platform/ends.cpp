// A rule that still registers with the end of the program: a pending header.
#include "platform/ui/program.h"

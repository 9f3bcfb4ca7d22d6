// A posting that prints, through a relative path to the report layer.
#include "../../../../platform/report/engine.h"

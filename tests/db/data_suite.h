// The data layer's own cases, in one suite: the Release pass runs it under
// valgrind (Data.*).
#pragma once

#include "support/fixture.h"

class Data : public testing_support::DbTest {};

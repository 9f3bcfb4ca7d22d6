#pragma once
#include "form/high/high.h"
#include "form/low/other.h"

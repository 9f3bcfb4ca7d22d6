#pragma once
#include "form/high/other.h"
#include "form/low/low.h"
#include "form/low/other.h"

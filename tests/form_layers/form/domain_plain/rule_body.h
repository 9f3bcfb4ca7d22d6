#pragma once
#include "rule.h"
#include "../domain_plain/rule.h"
inline std::string rule_body() { return rule(); }

#pragma once
// A rule of the layer: the standard library and its own folder only.
#include <string>
std::string rule();

#pragma once
// A watch on the print jobs recorded in test mode (report::printed_jobs).
#include <functional>

#include "platform/report/engine.h"

namespace report {

// Called with each job as it is recorded (null: none), so that a test sees
// the database as it was when the receipt printed.
void while_printing(std::function<void(const PrintJob&)> watch);

}  // namespace report

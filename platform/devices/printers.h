#pragma once
// The printers installed on this machine (CUPS queues, through Qt).
#include <optional>
#include <string>
#include <vector>

namespace devices {

struct Printer {
    std::string device;  // queue name, what the settings and requests name
    std::string driver;  // make and model of the queue's driver
    std::string port;    // where the queue sends its jobs (device URI)
};

// The installed printers in the order the system lists them; the list set
// by set_installed_printers when there is one.
std::vector<Printer> installed_printers();

// The printer a job for `device` goes to: the installed printer of that name
// (letter case included), else the default printer (the system's; the first
// of a test's list), else the first installed; "" when none is installed.
std::string printer_for(const std::string& device);

// Tests: replace the system's list (nullopt: the system's list again).
void set_installed_printers(std::optional<std::vector<Printer>> printers);

}  // namespace devices

/*
 * Builds quoted formula text by doubling the mark wherever the value holds it, and copies a
 * matching installed printer's device, driver and port into a request.
 */
#include "platform/report/request.h"

#include "platform/devices/printers.h"

namespace report {

std::string quote(std::string_view value, char mark) {
    std::string out(1, mark);
    for (char c : value) {
        out.push_back(c);
        if (c == mark) out.push_back(mark);
    }
    out.push_back(mark);
    return out;
}

std::string formula(std::string_view name, std::string_view value) {
    return std::string(name) + "=" + quote(value);
}

void choose_pos_printer(ReportRequest& request, const std::string& pos_printer) {
    for (const auto& p : devices::installed_printers()) {
        if (p.device == pos_printer) {
            request.printer_device = p.device;
            request.printer_driver = p.driver;
            request.printer_port = p.port;
            // Without this return a later printer of the same name would overwrite the three
            // fields.
            return;
        }
    }
}

}  // namespace report

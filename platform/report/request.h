#pragma once
// What a window asks of its report engine: the template, the record
// selection, the formula values, where the output goes and on which printer.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace report {

enum class Destination : int { Window = 0, Printer = 1 };

// Formula values by index from 0, each "name='value'" as a window writes it.
// Writing an index past the end grows the list; empty entries are skipped.
class FormulaList {
public:
    std::string& operator[](std::size_t i) {
        if (i >= items_.size()) items_.resize(i + 1);
        return items_[i];
    }
    const std::vector<std::string>& items() const { return items_; }
    void clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<std::string> items_;
};

// The inputs of one run. An engine keeps them from one run to the next: a
// field a window does not set keeps the value of its previous run.
struct ReportRequest {
    std::string report_file;        // "D:\tavrin\Report\seles.rpt" or a path
    std::string selection_formula;  // "{sale_invoice.sales_invoice} ='00001'"
    FormulaList formulas;           // "com_name='Corner Shop'"
    Destination destination = Destination::Window;
    bool window_maximized = false;
    std::string printer_device;
    std::string printer_driver;
    std::string printer_port;
};

// The one quoting helper for every value placed into a selection formula or
// a formula value: the text between apostrophes, an apostrophe inside it
// doubled. quote("Joe's") gives 'Joe''s'. With mark '"' the text stands
// between double quotes, a double quote inside doubled.
std::string quote(std::string_view value, char mark = '\'');

// "name='value'" with the value quoted by quote().
std::string formula(std::string_view name, std::string_view value);

// Fills printer_device, printer_driver and printer_port from the first
// installed printer (in the order the system lists them) whose device name
// equals pos_printer exactly, letter case included; with no such printer
// the three fields keep what they held.
void choose_pos_printer(ReportRequest& request, const std::string& pos_printer);

}  // namespace report

#pragma once
// The report engine a window owns: it keeps its request from one run to the
// next and runs it on the template the request names.
//
//   report::ReportEngine crsele;                 // a member of the window
//   crsele.destination = report::Destination::Printer;
//   crsele.report_file = "D:\\tavrin\\Report\\seles.rpt";
//   crsele.selection_formula = "{sale_invoice.sales_invoice} =" + report::quote(number);
//   crsele.formulas[0] = report::formula("com_name", shop_name);
//   report::choose_pos_printer(crsele, pos_printer);
//   crsele.run_report();                          // raises rt::Error on failure
#include <memory>
#include <string>
#include <vector>

#include "platform/report/document.h"
#include "platform/report/request.h"

class QWidget;

namespace report {

class PreviewWindow;

class ReportEngine : public ReportRequest {
public:
    ReportEngine();
    ~ReportEngine();
    ReportEngine(const ReportEngine&) = delete;
    ReportEngine& operator=(const ReportEngine&) = delete;

    // Runs the request as it stands: reads the template and the selected rows
    // through db::program_connection(), lays the report out and sends it to the printer or
    // shows it in the engine's preview window. Every row has been read when
    // it returns. A missing template, an unknown field, a bad formula or a
    // printer fault raises rt::Error.
    void run_report();

    // The laid-out report of the request, without printing or showing it.
    Document build() const;

    // The preview window of the last run to the window (null before one).
    QWidget* preview_window() const;

private:
    std::unique_ptr<PreviewWindow> preview_;
};

// One run of a report as a test sees it. In test mode every run_report is
// recorded here, as message boxes are, and nothing reaches a real printer:
// a test asserts what was printed and where.
struct PrintJob {
    std::string report_file;              // as the window named it ("D:\tavrin\Report\seles.rpt")
    std::string template_file;            // the template it was read from
    std::string selection_formula;
    std::vector<std::string> formulas;    // the formula values passed, empty entries left out
    Destination destination = Destination::Window;
    bool window_maximized = false;
    std::string printer;                  // the printer it went to; "" for a preview
    std::string text;                     // the laid-out document as text (to_text)
};
const std::vector<PrintJob>& printed_jobs();
void clear_printed_jobs();
// The one test that prints through a real queue turns real printing on.
void set_real_printing_in_tests(bool on);

// Lays out a loaded template with the request's selection and formulas,
// reading rows through db::program_connection().
Document build_document(const Template& t, const ReportRequest& request);

// Prints on the installed printer named `device` (devices::installed_printers,
// so a test's list counts); with no such printer on the default printer.
// Returns the printer's name; no printer at all raises ErrPrinter. In test
// mode it sends nothing to a printer (unless set_real_printing_in_tests).
std::string print_document(const Document& doc, const std::string& device);

}  // namespace report

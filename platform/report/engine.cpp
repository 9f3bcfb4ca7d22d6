/*
 * Lays out a report request and sends the result to a printer or to the engine's preview window. A
 * run builds the document first, so a bad template or formula raises before anything is printed,
 * recorded or shown. In test mode the run is also kept in a job list that all engines share, and
 * printing stops short of the device unless real printing is turned on.
 */
#include "platform/report/engine.h"
#include "platform/report/print_watch.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include "platform/devices/printers.h"
#include "platform/report/preview.h"
#include "platform/report/template.h"
#include "platform/rt/error.h"
#include "platform/ui/msgbox.h"

namespace report {

// Defined here, where preview.h makes PreviewWindow complete: the header only declares it, and the
// unique_ptr needs the full type to delete it.
ReportEngine::ReportEngine() = default;
ReportEngine::~ReportEngine() = default;

Document ReportEngine::build() const {
    if (report_file.empty()) rt::raise(ErrNoTemplate, "No report file is set", "report");
    Template t = load_template(template_path(report_file));
    Document doc = build_document(t, *this);
    if (doc.title.empty()) doc.title = report_file;
    return doc;
}

namespace {
std::vector<PrintJob> g_jobs;
std::function<void(const PrintJob&)> g_watch;
bool g_real_printing = false;

void record(const ReportRequest& r, const Document& doc, const std::string& printer) {
    if (!ui::test_mode()) return;
    PrintJob job;
    job.report_file = r.report_file;
    job.template_file = template_path(r.report_file);
    job.selection_formula = r.selection_formula;
    // Skipped entries close up: with only formulas 0 and 2 set, the job holds them at 0 and 1.
    for (const auto& f : r.formulas.items())
        if (!f.empty()) job.formulas.push_back(f);
    job.destination = r.destination;
    job.window_maximized = r.window_maximized;
    job.printer = printer;
    job.text = to_text(doc);
    g_jobs.push_back(std::move(job));
    // The watcher gets a reference into g_jobs, so it must not use it after clearing the list or
    // running another report.
    if (g_watch) g_watch(g_jobs.back());
}
}  // namespace

const std::vector<PrintJob>& printed_jobs() { return g_jobs; }
void clear_printed_jobs() { g_jobs.clear(); }
void while_printing(std::function<void(const PrintJob&)> watch) { g_watch = std::move(watch); }
void set_real_printing_in_tests(bool on) { g_real_printing = on; }

void ReportEngine::run_report() {
    Document doc = build();
    if (destination == Destination::Printer) {
        std::string printer = print_document(doc, printer_device);
        // Reached only when print_document returns, so a print that raised leaves no job.
        record(*this, doc, printer);
        return;
    }
    // Must stay ahead of the move into the window below, since the record takes its text from the
    // document.
    record(*this, doc, "");
    if (!preview_) {
        // above whatever modal window asked for it, so it takes input
        preview_ = std::make_unique<PreviewWindow>(QApplication::activeModalWidget());
    }
    preview_->set_document(std::move(doc));
    if (window_maximized) {
        // covers the screen also where no window manager maximises it
        if (QScreen* screen = preview_->screen()) preview_->setGeometry(screen->availableGeometry());
        preview_->showMaximized();
    } else {
        // The window is reused between runs, so this also undoes an earlier maximized one.
        preview_->showNormal();
    }
    preview_->raise();
    preview_->activateWindow();
}

QWidget* ReportEngine::preview_window() const { return preview_.get(); }

std::string print_document(const Document& doc, const std::string& device) {
    const std::string name = devices::printer_for(device);
    if (name.empty()) rt::raise(ErrNoPrinter, "No printer is installed", "report");
    // Stands after the name check, so a test with no printer still gets ErrNoPrinter.
    if (ui::test_mode() && !g_real_printing) return name;  // recorded, never printed
    QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
    if (info.isNull()) rt::raise(ErrPrinter, "The printer " + name + " is not installed", "report");
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(doc.title));
    // Puts the painter's origin at the paper's corner instead of the printable area's, as
    // paint_page expects.
    printer.setFullPage(true);
    set_page_size(doc, printer);
    paint_document(doc, printer);
    if (printer.printerState() == QPrinter::Error)
        rt::raise(ErrPrinter, "The printer " + name + " refused the report", "report");
    return name;
}

}  // namespace report

#include "platform/report/engine.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include "platform/report/preview.h"
#include "platform/report/template.h"
#include "platform/rt/error.h"
#include "platform/ui/msgbox.h"

namespace report {

ReportEngine::ReportEngine() = default;
ReportEngine::~ReportEngine() = default;

Document ReportEngine::build() const {
    if (report_file.empty()) rt::raise(ErrNoTemplate, "No report file is set", "report");
    Template t = load_template(template_path(report_file));
    Document doc = build_document(t, *this);
    if (doc.title.empty()) doc.title = report_file;
    return doc;
}

void ReportEngine::run_report() {
    Document doc = build();
    if (destination == Destination::Printer) {
        print_document(doc, printer_device);
        return;
    }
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
        preview_->showNormal();
    }
    preview_->raise();
    preview_->activateWindow();
}

QWidget* ReportEngine::preview_window() const { return preview_.get(); }

void print_document(const Document& doc, const std::string& device) {
    QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(device));
    if (info.isNull()) info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        auto all = QPrinterInfo::availablePrinters();
        if (!all.isEmpty()) info = all.first();
    }
    if (info.isNull()) rt::raise(ErrPrinter, "No printer is installed", "report");
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(doc.title));
    printer.setFullPage(true);
    set_page_size(doc, printer);
    paint_document(doc, printer);
    if (printer.printerState() == QPrinter::Error)
        rt::raise(ErrPrinter, "The printer " + info.printerName().toStdString() + " refused the report", "report");
}

}  // namespace report

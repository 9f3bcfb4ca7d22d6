#include "platform/report/preview.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"
#include "platform/rt/error.h"

namespace report {

PreviewWindow::PreviewWindow(QWidget* parent)
    : QDialog(parent), printer_(new QPrinter(QPrinter::HighResolution)) {
    setObjectName("report_preview");
    setAccessibleName("report_preview");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    // over the program's windows until it is closed (the window that asked
    // for it goes on at once)
    if (!ui::test_mode()) setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    view_ = new QPrintPreviewWidget(printer_, this);
    view_->setObjectName("report_preview_pages");
    bar->addAction("Print", this, [this] { print(); });
    bar->addAction("Zoom In", view_, [this] { view_->zoomIn(); });
    bar->addAction("Zoom Out", view_, [this] { view_->zoomOut(); });
    bar->addAction("Fit Width", view_, [this] { view_->fitToWidth(); });
    bar->addAction("Close", this, [this] { close(); });
    layout->addWidget(bar);
    layout->addWidget(view_);
    connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        QPainter painter(p);
        QRectF paper = p->pageLayout().fullRectPixels(p->resolution());
        QRectF printable = p->pageLayout().paintRectPixels(p->resolution());
        painter.translate(paper.topLeft() - printable.topLeft());
        for (std::size_t i = 0; i < doc_.pages.size(); ++i) {
            if (i) p->newPage();
            paint_page(painter, doc_, i, p->resolution() / 25.4);
        }
    });
    resize(900, 700);
}

PreviewWindow::~PreviewWindow() { delete printer_; }

void PreviewWindow::showEvent(QShowEvent* e) {
    if (!cover_) {
        cover_ = std::make_unique<ui::WindowCover>();
        covered_ = QApplication::activeWindow();
    }
    QDialog::showEvent(e);
}
// Closed, it hands the activation back to the window it covered, as a
// window of the program's does: no window manager does it by itself, and
// the window would take no key, and the first click into it would be
// taken as its activation only.
void PreviewWindow::hideEvent(QHideEvent* e) {
    cover_.reset();
    QDialog::hideEvent(e);
    if (covered_ && covered_ != this && covered_->isVisible()) covered_->activateWindow();
    covered_ = nullptr;
}

void PreviewWindow::set_document(Document doc) {
    doc_ = std::move(doc);
    setWindowTitle(QString::fromStdString(doc_.title.empty() ? "Report" : doc_.title));
    set_page_size(doc_, *printer_);
    printer_->setFullPage(true);
    view_->updatePreview();
    view_->fitToWidth();
}

int PreviewWindow::page_count() const { return view_->pageCount(); }

void PreviewWindow::print() {
    ui::run_handler([this] {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        int chosen;
        {
            const rt::NestedLoopScope waiting;
            const ui::ModalCover cover(nullptr);  // the program's windows take no press meanwhile
            chosen = dialog.exec();
        }
        // the preview takes the keys again (Close, the zoom) as the dialog goes
        if (isVisible()) activateWindow();
        if (chosen != QDialog::Accepted) return;
        printer.setFullPage(true);
        set_page_size(doc_, printer);
        paint_document(doc_, printer);
    });
}

}  // namespace report

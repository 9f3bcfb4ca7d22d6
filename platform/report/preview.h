#pragma once
// The engine's preview window: the laid-out report page by page, with
// zoom and print buttons. While it shows it covers the program's windows as
// a message box does: the mouse and keys cannot reach them, nor a screen
// reader's press or text (ui::WindowCover); it is closed to go back.
#include <QDialog>
#include <QPointer>
#include <memory>

#include "platform/report/document.h"

class QPrinter;
class QPrintPreviewWidget;
namespace ui {
class WindowCover;
}

namespace report {

class PreviewWindow : public QDialog {
public:
    explicit PreviewWindow(QWidget* parent = nullptr);
    ~PreviewWindow() override;
    void set_document(Document doc);
    const Document& document() const { return doc_; }
    int page_count() const;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void print();
    std::unique_ptr<ui::WindowCover> cover_;  // while shown
    QPointer<QWidget> covered_;                // the window that was active when it showed
    Document doc_;
    QPrinter* printer_;
    QPrintPreviewWidget* view_;
};

}  // namespace report

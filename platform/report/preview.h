#pragma once
// The engine's preview window: the laid-out report page by page, with
// zoom and print buttons.
#include <QDialog>

#include "platform/report/document.h"

class QPrinter;
class QPrintPreviewWidget;

namespace report {

class PreviewWindow : public QDialog {
public:
    explicit PreviewWindow(QWidget* parent = nullptr);
    ~PreviewWindow() override;
    void set_document(Document doc);
    const Document& document() const { return doc_; }
    int page_count() const;

private:
    void print();
    Document doc_;
    QPrinter* printer_;
    QPrintPreviewWidget* view_;
};

}  // namespace report

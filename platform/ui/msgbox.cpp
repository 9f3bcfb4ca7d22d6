#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
#include <deque>

#include "platform/ui/program.h"

namespace ui {

namespace {
bool g_test = false;
std::deque<int> g_answers;
std::vector<ShownBox> g_shown;
bool g_ended = false;
std::function<void(const rt::Error&)> g_reporter;

int default_answer(int buttons) {
    switch (buttons) {
    case YesNo: case YesNoCancel: return Yes;
    case RetryCancel: return Retry;
    case AbortRetryIgnore: return Abort;
    default: return Ok;
    }
}
}  // namespace

void set_test_mode(bool on) { g_test = on; }
bool test_mode() { return g_test; }
void script_answers(std::vector<int> a) { g_answers.assign(a.begin(), a.end()); }
std::vector<ShownBox>& shown_boxes() { return g_shown; }
void clear_shown_boxes() { g_shown.clear(); }

int msgbox(const std::string& text, int style, const std::string& title) {
    int buttons = style & 15;
    if (g_test) {
        int a = default_answer(buttons);
        if (!g_answers.empty()) { a = g_answers.front(); g_answers.pop_front(); }
        g_shown.push_back({text, title, style, a});
        return a;
    }
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    switch (style & 0x70) {
    case Critical: box.setIcon(QMessageBox::Critical); break;
    case Question: box.setIcon(QMessageBox::Question); break;
    case Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon);
    }
    struct B { QMessageBox::StandardButton qb; int answer; };
    std::vector<B> bs;
    switch (buttons) {
    case OkCancel: bs = {{QMessageBox::Ok, Ok}, {QMessageBox::Cancel, Cancel}}; break;
    case AbortRetryIgnore: bs = {{QMessageBox::Abort, Abort}, {QMessageBox::Retry, Retry}, {QMessageBox::Ignore, Ignore}}; break;
    case YesNoCancel: bs = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}}; break;
    case YesNo: bs = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}}; break;
    case RetryCancel: bs = {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}}; break;
    default: bs = {{QMessageBox::Ok, Ok}};
    }
    QMessageBox::StandardButtons all;
    for (auto& b : bs) all |= b.qb;
    box.setStandardButtons(all);
    box.setDefaultButton(bs.front().qb);
    int r = box.exec();
    for (auto& b : bs) if (r == b.qb) return b.answer;
    return (buttons == YesNo) ? No : Cancel;
}

void end_program() {
    if (g_test) {
        g_ended = true;
        throw ProgramEnded{};
    }
    std::_Exit(0);
}
bool program_ended() { return g_ended; }
void reset_program_ended() { g_ended = false; }

void set_error_reporter(std::function<void(const rt::Error&)> r) { g_reporter = std::move(r); }
void report_error(const rt::Error& e) {
    if (g_reporter) g_reporter(e);
    else msgbox("Error: " + std::to_string(e.number) + e.description, OkOnly + Exclamation, "Show Error");
}

}  // namespace ui

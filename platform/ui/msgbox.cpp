/*
 * Asks the user through modal boxes, or in test mode answers from a script with nothing on screen,
 * and carries out the program's end. The state is held in variables shared by these functions,
 * without a lock. A test turns the mode on and queues answers first; msgbox then takes the front
 * answer, records the box and runs the look, and a misfit goes to test_fault. end_program runs the
 * releases given to at_end before it throws (test mode) or leaves the process. report_error falls
 * back on msgbox when no reporter is set, so it follows the same mode.
 */
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "platform/ui/detail.h"
#include "platform/ui/program.h"

namespace ui {

namespace {
bool g_test = false;
std::deque<int> g_answers;
std::vector<ShownBox> g_shown;
bool g_ended = false;
int g_end_status = 0;
std::function<void(const rt::Error&)> g_reporter;
std::function<void(const std::string&)> g_fault_handler;
std::vector<std::string> g_faults;
std::function<void(const std::string&)> g_look;
// Ids with their releases, oldest first; end_program takes them from the back.
std::vector<std::pair<int, std::function<void()>>> g_at_end;
int g_at_end_last = 0;

// The answers a box of these buttons can give.
std::vector<int> answers_of(int buttons) {
    // The order matters: a test box without a usable answer returns the first entry.
    switch (buttons) {
    case OkCancel: return {Ok, Cancel};
    case AbortRetryIgnore: return {Abort, Retry, Ignore};
    case YesNoCancel: return {Yes, No, Cancel};
    case YesNo: return {Yes, No};
    case RetryCancel: return {Retry, Cancel};
    default: return {Ok};
    }
}
std::string buttons_name(int buttons) {
    std::string out;
    for (int a : answers_of(buttons)) {
        if (!out.empty()) out += '/';
        out += answer_name(a);
    }
    return out;
}

// The value survives only for an OkOnly box with no scripted answer left; msgbox replaces it in
// the other cases.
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
// Answers still waiting are dropped, unlike with add_answers.
void script_answers(std::vector<int> a) { g_answers.assign(a.begin(), a.end()); }
void add_answers(const std::vector<int>& a) { g_answers.insert(g_answers.end(), a.begin(), a.end()); }
std::vector<int> pending_answers() { return {g_answers.begin(), g_answers.end()}; }

std::string answer_name(int a) {
    switch (a) {
    case Ok: return "Ok";
    case Cancel: return "Cancel";
    case Abort: return "Abort";
    case Retry: return "Retry";
    case Ignore: return "Ignore";
    case Yes: return "Yes";
    case No: return "No";
    default: return std::to_string(a);
    }
}

void set_test_fault_handler(std::function<void(const std::string&)> h) { g_fault_handler = std::move(h); }
void test_fault(const std::string& what) {
    // Kept before the handler runs, so the fault stays on record even if the handler throws.
    g_faults.push_back(what);
    if (g_fault_handler) g_fault_handler(what);
}
std::vector<std::string>& test_faults() { return g_faults; }
std::vector<ShownBox>& shown_boxes() { return g_shown; }
void clear_shown_boxes() { g_shown.clear(); }
void while_boxes_show(std::function<void(const std::string&)> look) { g_look = std::move(look); }

int msgbox(const std::string& text, int style, const std::string& title) {
    // The low four bits choose the buttons and 0x70 the icon: YesNo + Question is 36, which splits
    // into 4 and 32.
    int buttons = style & 15;
    if (g_test) {
        int a = default_answer(buttons);
        auto fits = answers_of(buttons);
        if (!g_answers.empty()) {
            a = g_answers.front();
            // A misfit answer is used up as well, so the next box gets the answer after it. Ok
            // scripted for a YesNo box is a fault, and the box returns Yes.
            g_answers.pop_front();
            if (std::find(fits.begin(), fits.end(), a) == fits.end()) {
                test_fault("the box \"" + text + "\" (" + buttons_name(buttons) + ") got the scripted answer " +
                           answer_name(a) + ", which is none of its buttons");
                a = fits.front();
            }
        } else if (buttons != OkOnly) {
            test_fault("the box \"" + text + "\" (" + buttons_name(buttons) +
                       ") was shown with no scripted answer: script it with answers({...})");
            a = fits.front();
        }
        // Recorded before the look runs, so the look already finds this box in shown_boxes().
        g_shown.push_back({text, title, style, a});
        if (g_look) g_look(text);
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
    int r;
    {
        // Both objects live just as long as the box's own event loop; the block ends them before
        // the answer is worked out.
        const rt::NestedLoopScope waiting;
        const ModalCover cover(nullptr);
        r = box.exec();
    }
    for (auto& b : bs) if (r == b.qb) return b.answer;
    // A result that matches none of the buttons counts as No on a YesNo box, which has no Cancel,
    // and as Cancel on the others.
    return (buttons == YesNo) ? No : Cancel;
}

void end_program(int status) {
    // the latest given first; each taken off before it runs, so one that
    // ends the program again does not run twice
    while (!g_at_end.empty()) {
        auto release = std::move(g_at_end.back().second);
        g_at_end.pop_back();
        // A release that throws must not keep the others from running. In test mode this also
        // swallows the ProgramEnded of a release that ends the program again, and the outer status
        // is then the one recorded.
        try {
            release();
        } catch (...) {
        }
    }
    if (g_test) {
        g_ended = true;
        g_end_status = status;
        throw ProgramEnded{};
    }
    // _Exit runs no destructors and no atexit handlers, so whatever must be given up at the end
    // has to be registered with at_end.
    std::_Exit(status);
}
bool program_ended() { return g_ended; }
int program_end_status() { return g_end_status; }

int at_end(std::function<void()> release) {
    // Ids start at 1 and are not used again, so a late forget_at_end cannot hit a newer release.
    g_at_end.emplace_back(++g_at_end_last, std::move(release));
    return g_at_end_last;
}
void forget_at_end(int id) {
    std::erase_if(g_at_end, [id](const auto& r) { return r.first == id; });
}
void reset_program_ended() {
    g_ended = false;
    g_end_status = 0;
}

void set_error_reporter(std::function<void(const rt::Error&)> r) { g_reporter = std::move(r); }
// In test mode the fallback box is recorded like the others, and it takes a scripted answer if one
// is waiting.
void report_error(const rt::Error& e) {
    if (g_reporter) g_reporter(e);
    else msgbox("Error: " + std::to_string(e.number) + e.description, OkOnly + Exclamation, "Show Error");
}

}  // namespace ui

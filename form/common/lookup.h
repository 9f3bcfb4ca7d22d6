#pragma once
// The lookup protocol of the three search dialogs (item, customer,
// supplier).
//
// A caller dims itself and the main window, writes its caller code into the
// dialog's hidden code label (`labcheck`, `labchack`, `labcha`) and shows the
// dialog modally. On a pick the dialog presses the restore buttons of its
// pick set, finds the first row of its code table whose code equals the
// caller code exactly ("4" matches, " 4" and "04" do not), presses that row's
// own restore button, writes the picked code (and for some rows the name)
// into the row's targets, unloads itself and moves the caller's focus as the
// row says. Nothing is returned to the caller: its own change and focus
// handlers take it from there.
//
// Restore presses reach only windows that are loaded: a window of a set that
// is not loaded is skipped and never loaded by a press.
//
// The tables are data. Every caller the dialogs know is listed below;
// `table()` gives the dialog's table for a window that wants to add or change
// its own row.
#include <string>
#include <utility>
#include <vector>

namespace ui { class Form; }

namespace lookup {

// A restore button of a caller window.
struct Button {
    std::string window;
    std::string button;
};

// What a row writes: the picked code, the picked row's name (its second
// column, blanks trimmed) or the empty text.
enum class Value { Code, Name, Empty };
struct Write {
    Write(std::string c, Value v = Value::Code) : control(std::move(c)), value(v) {}
    std::string control;
    Value value;
};

// One focus move: to `control`, or to `otherwise` when `control` is
// disabled ("" for none).
struct Move {
    Move(std::string c, std::string o = "") : control(std::move(c)), otherwise(std::move(o)) {}
    std::string control;
    std::string otherwise;
};

struct Row {
    std::string code;
    std::string window;
    std::string restore;  // the row's own restore button, pressed first ("" none)
    std::vector<Write> writes;
    std::vector<Move> focus;
};

// Exit of the item search: the one restore button of the caller, by code,
// and a flag label to empty after it.
struct ExitRow {
    std::string code;
    Button button;
    std::string clear_label;
};

struct Dialog {
    std::string name;        // "frmitem_search"
    std::string code_label;  // "labcheck"
    std::vector<Row> rows = {};
    std::vector<Button> pick_set = {};
    std::vector<Button> exit_set = {};    // pressed whatever the code (customer and supplier searches)
    std::vector<ExitRow> exit_rows = {};  // pressed by code (item search)
};

Dialog& item_search();      // frmitem_search
Dialog& customer_search();  // frmCustomer_Search
Dialog& supplier_search();  // frmsupply_search
Dialog& table(const std::string& dialog_name);

// The loaded window of that name, or nullptr (loads nothing).
ui::Form* loaded(const std::string& name);

// Presses a set of restore buttons: each loaded window's button is made
// visible, then each is pressed in order, then each is hidden again.
void press(const std::vector<Button>& set);

// The first row whose code equals `code` exactly, or nullptr.
const Row* match(const Dialog& d, const std::string& code);

// The pick: the pick set, then the matching row (its restore button, the
// writes, the unload of `dialog`, the focus moves). `name` is the picked
// row's name for rows that write it. True when a row matched (the dialog is
// then unloaded).
bool pick(ui::Form& dialog, const Dialog& d, const std::string& code, const std::string& picked_code,
          const std::string& name);

// Exit's presses: the exit set, or the caller's own button by code (and its
// flag label emptied).
void press_exit(const Dialog& d, const std::string& code);

}  // namespace lookup

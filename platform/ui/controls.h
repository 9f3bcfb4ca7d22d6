#pragma once
// Controls with their Windows names, properties and events.
//
// Properties: a getter named like the property (Text(), Caption(), Left())
// and a setter setText(...). Methods keep their names (SetFocus, AddItem,
// Clear, Move). Events: on_<Event>(handler) with a lambda or
// on_<Event>(this, &frmX::ctl_Event). Every handler runs inside
// ui::run_handler: an error ends the handler and goes to show_error.
//
// Event signatures:
//   Click, DblClick, Change, GotFocus, LostFocus, Timer : void()
//   KeyDown, KeyUp : void(int& key_code, int shift)
//   KeyPress       : void(int& key_ascii)      (set 0 to swallow the key)
//   MouseDown, MouseUp, MouseMove : void(int button, int shift, float x, float y)  (twips)
//   ItemClick, ItemCheck : void(ui::ListItem item);  ColumnClick : void(int column)  (1-based)
//   TabStrip Click : void()  (Tab() tells which page)
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rt/datetime.h"
#include "platform/rt/number_rule.h"
#include "platform/ui/form.h"
#include "platform/ui/looks.h"
#include "platform/ui/picture.h"

class QWidget;
class QObject;

namespace ui {

class NumberEntry;  // the number rule of a box (the layer's own)

#define TAVRIN_UI_EVENT(Name, ...)                                                     \
public:                                                                                \
    void on_##Name(std::function<void(__VA_ARGS__)> f) { ev_##Name = std::move(f); }   \
    template <class T, class M>                                                        \
    void on_##Name(T* obj, M method) {                                                 \
        ev_##Name = [obj, method](auto&&... a) { (obj->*method)(a...); };             \
    }                                                                                  \
    std::function<void(__VA_ARGS__)> ev_##Name;

// What every control has.
class Control {
public:
    Control(Container* parent, const char* name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    Form& form() const { return *form_; }
    QWidget* widget() const;  // nullptr for controls that are not seen (Timer, ImageList)

    bool Visible() const { return visible_; }
    void setVisible(bool v);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    // Visible and enabled, and so is every container up to the form.
    bool usable() const;

    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void setLeft(float v) { Move(v, top_, width_, height_); }
    void setTop(float v) { Move(left_, v, width_, height_); }
    void setWidth(float v) { Move(left_, top_, v, height_); }
    void setHeight(float v) { Move(left_, top_, width_, v); }
    void Move(float left, float top, float width, float height);
    void Move(float left, float top) { Move(left, top, width_, height_); }
    // Place and look in one call (see looks.h): Move, then the look.
    Control& Place(float left, float top, float width, float height, const Look& look = {});
    // Takes a look: colours, font size and weight, alignment (labels and
    // text boxes); what the look leaves open stays.
    Control& setLook(const Look& look);
    // 0: in front of the other controls of its container; 1: behind them.
    void ZOrder(int position = 0);

    int BackColor() const { return back_colour_; }
    void setBackColor(int c);
    int ForeColor() const;
    void setForeColor(int c);
    float FontSize() const { return font_size_; }
    void setFontSize(float pt);
    bool FontBold() const { return font_bold_; }
    void setFontBold(bool b);
    std::string ToolTipText() const { return tooltip_; }
    void setToolTipText(const std::string& t);

    // Tab order: controls that can take the focus, by TabIndex (creation
    // order unless set).
    int TabIndex() const { return tab_index_; }
    void setTabIndex(int i) { tab_index_ = i; }
    bool TabStop() const { return tab_stop_; }
    void setTabStop(bool v) { tab_stop_ = v; }
    bool focusable() const { return can_focus_; }

    // Moves the focus here at once: the old control's LostFocus runs, then
    // this control's GotFocus. Nothing happens when it has the focus already.
    void SetFocus();
    bool HasFocus() const;

    TAVRIN_UI_EVENT(GotFocus)
    TAVRIN_UI_EVENT(LostFocus)
    TAVRIN_UI_EVENT(Click)
    TAVRIN_UI_EVENT(DblClick)
    TAVRIN_UI_EVENT(KeyDown, int&, int)
    TAVRIN_UI_EVENT(KeyPress, int&)
    TAVRIN_UI_EVENT(KeyUp, int&, int)
    TAVRIN_UI_EVENT(MouseDown, int, int, float, float)
    TAVRIN_UI_EVENT(MouseUp, int, int, float, float)
    TAVRIN_UI_EVENT(MouseMove, int, int, float, float)

public:
    // ---- used by the layer and the test harness ----
    // Runs a handler of this control inside the wrapper.
    template <class F, class... A>
    void fire(const F& f, A&&... a) {
        if (f) fire_impl([&] { f(a...); });
    }
    void fire_impl(const std::function<void()>& f);
    // One key as the keyboard delivers it (KeyDown, KeyPress, the edit
    // with its Change, KeyUp). `ascii` is 0 for keys without a character.
    virtual void deliver_key(int key_code, int ascii, int shift);
    // A click by the user: focus first (GotFocus), then the click.
    virtual void user_click();
    Container* parent() const { return parent_; }

protected:
    void set_widget(QWidget* w, bool can_focus);
    // The text the control shows, for screen readers (accessible description).
    void describe(const std::string& shown);
    // The edit a key makes when no handler swallowed it; true when handled.
    virtual void key_edit(int key_code, int ascii, int shift);
    // The focus came to the control (before its GotFocus).
    virtual void focus_came() {}
    // The focus leaves the control (before its LostFocus).
    virtual void focus_going() {}
    virtual void apply_colours();
    void apply_font();
    friend class Form;
    friend struct ControlBridge;

    std::string name_;
    Form* form_;
    Container* parent_;
    std::unique_ptr<struct ControlBridge> bridge_;
    bool click_on_release_ = false;  // Click from the mouse (labels, pictures)
    float left_ = 0, top_ = 0, width_ = 1215, height_ = 375;
    int back_colour_ = -1, fore_colour_ = -1;  // -1: the style's default
    float font_size_ = 0;
    bool font_bold_ = false;
    std::string tooltip_;
    bool visible_ = true, enabled_ = true, tab_stop_ = true, can_focus_ = false;
    bool has_focus_ = false;  // GotFocus ran, LostFocus not yet
    int tab_index_ = 0;
};

// The focus to the first of `controls` (nulls skipped) that can take it now
// (as a window gives it back where the user was after a refused command);
// false when none could.
bool focus_first(std::initializer_list<Control*> controls);

// ---- Label --------------------------------------------------------------
class Label : public Control {
public:
    Label(Container* parent, const char* name, const std::string& caption = "");
    std::string Caption() const { return caption_; }
    void setCaption(const std::string& c);  // Change runs on every write
    int Alignment() const { return alignment_; }
    void setAlignment(int a);
    bool BackStyleOpaque() const { return opaque_; }
    void setBackStyleOpaque(bool o);  // false: transparent
    // A caption is broken at its blanks onto more lines where it is wider
    // than the label. A label set to one line (a total under a list's
    // column) keeps its caption on one line and whole: a caption wider than
    // the label is drawn in a font made smaller until it fits.
    bool OneLine() const { return one_line_; }
    void setOneLine(bool o);
    // A one-line label given more lines (a total and its mark under it:
    // setLines(2)) breaks its caption at its blanks onto at most that many,
    // each word whole, and is drawn smaller only where it fits no other
    // way. 1 unless set.
    int Lines() const { return lines_; }
    void setLines(int n);
    // The size, in points, the caption is drawn in: the label's font's, or
    // on one line a smaller one where the caption is wider than the label
    // (or where another label drawn in one size with it is: OneSize).
    float ShownFontSize() const;
    // The width (twips) the label needs to show `text` whole on one line in
    // its own font: what a window gives a label for the widest figure it
    // shows.
    float CaptionWidth(const std::string& text) const;
    TAVRIN_UI_EVENT(Change)
private:
    void apply_colours() override;
    std::string caption_;
    int alignment_ = vbLeftJustify;
    bool opaque_ = true;
    bool one_line_ = false;
    int lines_ = 1;
};

// Labels set to one line (the totals under a list) drawn in one size: the
// largest at which every caption of them fits its label, so that one wide
// figure does not stand out smaller than the others. Their captions may
// change and the labels move afterwards; the size follows.
void draw_in_one_size(const std::vector<Label*>& labels);

// ---- TextBox ------------------------------------------------------------
enum TextBoxFlags : int { Password = 1, Locked = 2 };
class TextBox : public Control {
public:
    TextBox(Container* parent, const char* name, int flags = 0);
    std::string Text() const;
    void setText(const std::string& t);  // Change runs when the text changes
    int SelStart() const;
    void setSelStart(int s);
    int SelLength() const;
    void setSelLength(int n);
    std::string SelText() const;
    int MaxLength() const { return max_length_; }
    // 0: no limit. A number box counts the figure's digits, sign and
    // decimal mark, not the grouping marks of a figure typed as shown.
    void setMaxLength(int n);
    bool Locked() const { return locked_; }
    void setLocked(bool l);
    std::string PasswordChar() const { return password_ ? "*" : ""; }
    void setPasswordChar(const std::string& c);
    int Alignment() const { return alignment_; }
    void setAlignment(int a);
    // The user pastes text (Ctrl+V, Shift+Insert or the context menu): each
    // character goes through KeyPress as if typed, and one the handler
    // refuses (sets to 0) is dropped. Line breaks and other control
    // characters are dropped, as a one-line box has no room for them.
    // In a number box the paste goes in whole or not at all: the text with
    // the paste must be an entry of the box's kind, and KeyPress must let
    // every character pass unchanged.
    void Paste(const std::string& text);

    // ---- a number box (see README.md, "Number boxes") ----
    // Declares what the box holds. From then on a typed character or a paste
    // that would leave a text the kind does not accept is refused, whatever
    // KeyPress let through; the text set from code is not checked.
    TextBox(Container* parent, const char* name, rt::NumberKind kind, int code_digits = 0);
    void setNumberKind(rt::NumberKind kind, int code_digits = 0);
    bool IsNumber() const { return number_ != nullptr; }
    // The number the box holds; none when it is empty, unfinished (".")
    // or holds a text set from code that is no number within the kind.
    // A box that declared no kind raises error 5.
    std::optional<rt::Currency> Number() const;
    TAVRIN_UI_EVENT(Change)
private:
    void key_edit(int key_code, int ascii, int shift) override;
    void apply_max_length();
    int max_length_ = 0, alignment_ = vbLeftJustify;
    bool locked_ = false, password_ = false;
    NumberEntry* number_ = nullptr;  // owned by the Qt edit
};

// ---- CommandButton ------------------------------------------------------
class CommandButton : public Control {
public:
    CommandButton(Container* parent, const char* name, const std::string& caption = "");
    std::string Caption() const { return caption_; }
    void setCaption(const std::string& c);
    // Value = true presses the button: its Click runs at once.
    bool Value() const { return false; }
    void setValue(bool pressed);
    void setPicture(const Picture& p);
    const Picture& picture() const { return picture_; }
    // Held down by the mouse, the pointer over it: letting go now clicks it.
    // The toolkit's own state, read in MouseUp (which runs before the
    // click): false when the button was let go or dragged off, and when it
    // was turned off (or hidden) while held, so that no click follows.
    bool held_down() const;
private:
    void key_edit(int key_code, int ascii, int shift) override;
    void apply_colours() override;
    std::string caption_;
    Picture picture_;
};

// ---- ComboBox -----------------------------------------------------------
enum ComboStyle : int { vbComboDropdown = 0, vbComboDropdownList = 2 };
class ComboBox : public Control {
public:
    ComboBox(Container* parent, const char* name, int style = vbComboDropdown);
    int Style() const { return style_; }
    std::string Text() const;
    // Editable: sets the text (Change runs when it changes; a text equal to
    // an entry selects it). Pick-only: selects the entry with that text and
    // runs Click; a text that is no entry is error 383 and changes nothing.
    void setText(const std::string& t);
    void AddItem(const std::string& item);
    // The entries in order, as AddItem one by one leaves the box (text kept,
    // no entry chosen when none was), in one step.
    void AddItems(const std::vector<std::string>& items);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    std::string List(int index) const;  // "" outside the list
    int ListIndex() const;              // -1: none
    void setListIndex(int i);           // runs Click; outside -1..count-1: error 380
    // Editable: the user pastes (Ctrl+V, Shift+Insert, the context menu).
    // A number box takes it as a text box does; another takes it as is.
    void Paste(const std::string& text);
    // An editable combo as a number box, as TextBox (entries are set from
    // code and not checked; a pick shows an entry, read like any text).
    void setNumberKind(rt::NumberKind kind, int code_digits = 0);
    bool IsNumber() const { return number_ != nullptr; }
    std::optional<rt::Currency> Number() const;
    TAVRIN_UI_EVENT(Change)
private:
    void key_edit(int key_code, int ascii, int shift) override;
    void select(int index);  // sets the index, then Click
    NumberEntry* number_ = nullptr;  // owned by the Qt edit
    int style_;
    bool programmatic_ = false;
    bool click_ran_ = false;
public:
    // The user picks an entry: Click runs, also when it is the one shown.
    void user_pick(int index);
};

// ---- ListView (report mode) ---------------------------------------------
class ListView;
class ListModel;
struct ListRow;
// A row of a list view. A handle: valid until the row is removed or the
// list cleared. Column numbers of sub-items are 1-based like the headers
// after the first (SubItem(1) is the second column).
class ListItem {
public:
    ListItem() = default;
    bool valid() const { return item_ != nullptr; }
    explicit operator bool() const { return valid(); }
    int Index() const;  // 1-based
    std::string Text() const;
    void setText(const std::string& t);
    std::string SubItem(int i) const;  // "" when never set
    void setSubItem(int i, const std::string& t);
    bool Checked() const;
    void setChecked(bool c);  // no ItemCheck event (the user's tick runs it)
    bool Selected() const;
    void setSelected(bool s);
    int ForeColor() const;        // colour of the first column
    void setForeColor(int c);
    int SubItemForeColor(int i) const;
    void setSubItemForeColor(int i, int c);
    bool Bold() const;
    void setBold(bool b);
    void EnsureVisible();
    bool operator==(const ListItem& o) const { return item_ == o.item_; }
private:
    friend class ListView;
    ListItem(ListView* lv, ListRow* it) : lv_(lv), item_(it) {}
    void need() const;
    ListView* lv_ = nullptr;
    ListRow* item_ = nullptr;
};

enum ListFind : int { lvwWhole = 0, lvwPartial = 1 };
enum SortOrder : int { lvwAscending = 0, lvwDescending = 1 };

class ListView : public Control {
public:
    ListView(Container* parent, const char* name);
    ~ListView() override;
    // Columns: width in twips, 0 hides the column.
    void AddColumn(const std::string& header, float width = 1440, int alignment = lvwColumnLeft);
    void ClearColumns();
    int ColumnCount() const;
    std::string ColumnText(int column) const;       // 1-based
    float ColumnWidth(int column) const;
    void setColumnWidth(int column, float width);
    float ColumnLeft(int column) const;             // offset from the list's left
    int ColumnAlignment(int column) const;
    // The width (twips) a column needs to show `text` whole in a cell, in
    // the list's font between the cell's margins: what a window gives a
    // column of figures for the widest figure it shows.
    float CellWidth(const std::string& text) const;

    ListItem Add(const std::string& text);
    // A row with its sub-items (sub_items[0] is SubItem(1)); empty ones stay
    // unset. Quicker than Add and setSubItem for a long list.
    ListItem Add(const std::string& text, const std::vector<std::string>& sub_items);
    // The same from the row's cells in one: its text, then its sub-items
    // (a list filled from a report walk's rows).
    ListItem AddRow(const std::vector<std::string>& cells);
    // `n` rows so, the view told of them together at the end.
    void AddRows(const std::vector<std::string>* rows, std::size_t n);
    ListItem Item(int index) const;  // 1-based; error 35600 "Index out of bounds"
    int Count() const;
    void Remove(int index);          // 1-based
    void Clear();
    // The first row whose text equals `text`, ignoring case (lvwPartial: that
    // begins with it); an invalid item when none.
    ListItem FindItem(const std::string& text, int match = lvwWhole) const;
    ListItem SelectedItem() const;   // invalid when none
    void setSelectedItem(const ListItem& item);

    // A long list filled after its first rows: `step` adds the next rows and
    // says whether more remain. It goes on from the event loop (in test mode
    // when the event loop would run, ui::run_idle); whatever reads or changes
    // the rows before it ends runs it to its end first, so the rows always
    // read as the whole list. An error in a step ends the fill and is
    // reported as a handler's error.
    void fill_later(std::function<bool()> step);
    void finish_fill();
    bool filling() const { return bool(filler_); }
    // Moves on whenever a row is added, removed or sorted, a cell's text
    // set, the list cleared or its columns changed (the fill first run to
    // its end): a reader that kept what it read of the rows reads them
    // again only when it moved.
    unsigned Revision() const;

    bool Checkboxes() const { return checkboxes_; }
    void setCheckboxes(bool on);
    bool FullRowSelect() const { return full_row_; }
    void setFullRowSelect(bool on);
    bool GridLines() const { return grid_; }
    void setGridLines(bool on);
    // A list the user fills a line at a time (a cart) keeps the images of
    // the cells it painted, about as many as it shows: a line added, which
    // repaints the whole list, copies the unchanged cells instead of drawing
    // them again. Other lists (off, the default) draw each cell as it is
    // shown and keep no images.
    bool KeepsCellImages() const { return keep_images_; }
    void setKeepsCellImages(bool on);
    // A column whose texts repeat from row to row (a date, a party's name):
    // the list holds each of its texts once for all rows, so a long list
    // takes less memory; what the column shows and gives is the same. Given
    // before the list's first row (0 = the row text, as SubItem counts).
    void setRepeatingColumn(int column);
    // Sorting by the text of a column (0 = the row text), ignoring case.
    bool Sorted() const { return sorted_; }
    void setSorted(bool s);
    int SortKey() const { return sort_key_; }
    void setSortKey(int column);
    int SortOrder() const { return sort_order_; }
    void setSortOrder(int order);

    TAVRIN_UI_EVENT(ItemClick, ListItem)
    TAVRIN_UI_EVENT(ItemCheck, ListItem)
    TAVRIN_UI_EVENT(ColumnClick, int)

    // The user ticks or unticks a row (ItemCheck runs); clicks a row
    // (ItemClick, Click); clicks a header.
    void user_check(int index);
    void user_click_item(int index);
    void user_column_click(int column);
private:
    friend class ListItem;
    friend struct ListBridge;
    friend void finish_list_fills();
    void sort_now();
    ListItem add_row(const std::string& text, const std::string* sub_items, std::size_t n_sub, bool hold = false);
    void show_column(int column);
    void fit_last_column();
    void key_edit(int key_code, int ascii, int shift) override;
    void select_row(int row);  // current and selected, as the user's pick
    void scroll_to(int row);   // from the event loop
    bool fill_step();          // one step of the fill; false when it ended
    void fill_on(unsigned generation);  // the next step from the event loop
    unsigned fill_generation_ = 0;
    void whole() const;        // the fill ended first, unless a step is running
    void tell_later();         // the view told of the rows it does not know, from the event loop
    void tell_view();          // ... now (during a fill, when they are as many as it knows)
    std::function<bool()> filler_;
    bool in_fill_ = false;
    ListModel* model_ = nullptr;     // the rows (owned by the view)
    QObject* check_only_ = nullptr;  // the first column's delegate when it shows only the boxes
    std::vector<float> widths_;
    std::vector<int> aligns_;
    bool checkboxes_ = false, full_row_ = true, grid_ = false, sorted_ = false, keep_images_ = false;
    int sort_key_ = 0, sort_order_ = lvwAscending;
    bool programmatic_ = false;
    bool fitting_ = false;  // the layer sets the last column's width
    unsigned revision_ = 0;
};

// ---- Timer --------------------------------------------------------------
// In the program a timer ticks from the event loop; in test mode it never
// ticks by itself: tests call tick().
class Timer : public Control {
public:
    Timer(Container* parent, const char* name, int interval_ms = 0, bool enabled = true);
    ~Timer() override;
    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool TimerEnabled() const { return on_; }
    bool Enabled() const { return on_; }
    void setEnabled(bool on);
    // One tick now: runs the Timer event when enabled with an interval > 0.
    // Returns whether it ran.
    bool tick();
    void stop_for_unload();
    // Ticks again as made (a window used again once unloaded).
    void start_as_made();
    TAVRIN_UI_EVENT(Timer)
private:
    void restart();
    int interval_;
    bool on_;
    bool dead_ = false;
    std::unique_ptr<QObject> qtimer_;
};

// ---- ProgressBar --------------------------------------------------------
class ProgressBar : public Control {
public:
    ProgressBar(Container* parent, const char* name);
    float Min() const { return min_; }
    float Max() const { return max_; }
    float Value() const { return value_; }
    void setMin(float v);
    void setMax(float v);
    void setValue(float v);  // outside Min..Max: error 380
private:
    void show_value();
    float min_ = 0, max_ = 100, value_ = 0;
};

// ---- DTPicker -------------------------------------------------------------
enum DTFormat : int { dtpShortDate = 1, dtpTime = 2 };
class DTPicker : public Control {
public:
    DTPicker(Container* parent, const char* name, int format = dtpShortDate);
    int Format() const { return format_; }
    rt::DateTime Value() const { return value_; }
    rt::Date date() const { return value_.date; }
    rt::Time time() const { return value_.time; }
    // Setting the value from code runs no Change.
    void setValue(const rt::DateTime& v);
    void setValue(const rt::Date& d);
    void setValue(const rt::Time& t);
    // Text as a date ("dd/mm/yyyy", "yyyy/mm/dd") or a time: a text that is
    // no date is error 13, a day that does not exist error 380.
    void setValue(const std::string& text);
    // The value as the picker shows it: the short date, or "hh:mm:ss".
    std::string Text() const;
    int Day() const { return value_.date.day; }
    int Month() const { return value_.date.month; }
    int Year() const { return value_.date.year; }
    TAVRIN_UI_EVENT(Change)
    // An edit by the user: the new value, then Change.
    void user_set(const rt::DateTime& v);
    // Enter takes the digits typed into a part first (take_typed).
    void deliver_key(int key_code, int ascii, int shift) override;
private:
    void show_value();
    // Typing: digits fill the part of the date (or time) the picker is on,
    // a whole part moves on to the next; the arrow keys step the part up or
    // down and move between the parts.
    void key_edit(int key_code, int ascii, int shift) override;
    void focus_came() override;
    void focus_going() override;
    void typed_part(int part, int value);
    void step_part(int part, int by);
    // The digits typed into the part so far, taken as the part.
    void take_typed();
    int format_;
    rt::DateTime value_;
    bool programmatic_ = false;
    std::string typed_;  // digits typed into the part so far
    int want_day_ = 0;   // a typed day the month shown has not got (30 in February)
    int moved_to_ = -1;  // the part the picker moved on to, the last key making one whole
    // the part the digits typed since the focus came, or since the user
    // last moved to a part (a click, the arrows, Home, End), began at
    int entry_from_ = -1;
    unsigned typed_parts_ = 0;  // the parts typed since then, one bit each
    int keys_left_at_ = -1;     // the part the keys left the picker on
};

// ---- OptionButton, CheckBox ----------------------------------------------
class OptionButton : public Control {
public:
    OptionButton(Container* parent, const char* name, const std::string& caption = "");
    std::string Caption() const { return caption_; }
    void setCaption(const std::string& c);
    bool Value() const { return value_; }
    // true: this one is chosen, the others of its container are not; Click
    // runs when it was not chosen before.
    void setValue(bool v);
    void user_click() override;
private:
    std::string caption_;
    bool value_ = false;
    bool syncing_ = false;  // the layer sets the Qt state
};

class CheckBox : public Control {
public:
    CheckBox(Container* parent, const char* name, const std::string& caption = "");
    std::string Caption() const { return caption_; }
    void setCaption(const std::string& c);
    int Value() const { return value_; }
    void setValue(int v);  // vbUnchecked / vbChecked; Click runs when it changes
    void user_click() override;
private:
    void key_edit(int key_code, int ascii, int shift) override;
    std::string caption_;
    int value_ = vbUnchecked;
    bool syncing_ = false;  // the layer sets the Qt state
};

// ---- Frame, PictureBox, Image --------------------------------------------
class Frame : public Control, public Container {
public:
    Frame(Container* parent, const char* name, const std::string& caption = "");
    std::string Caption() const { return caption_; }
    void setCaption(const std::string& c);
    Form& form() override { return *form_; }
    QWidget* host() override { return widget(); }
private:
    std::string caption_;
};

// A box that holds a picture and other controls; clickable.
class PictureBox : public Control, public Container {
public:
    PictureBox(Container* parent, const char* name);
    void setPicture(const Picture& p);
    const Picture& picture() const { return picture_; }
    Form& form() override { return *form_; }
    QWidget* host() override { return widget(); }
private:
    void apply_colours() override;
    Picture picture_;
};

// A picture on the window; clickable; Stretch fits the picture to the box.
class Image : public Control {
public:
    Image(Container* parent, const char* name);
    void setPicture(const Picture& p);
    const Picture& picture() const { return picture_; }
    bool Stretch() const { return stretch_; }
    void setStretch(bool s);
private:
    void show_picture();
    Picture picture_;
    bool stretch_ = false;
};

// ---- TabStrip -------------------------------------------------------------
// A tab control whose pages hold controls: `ui::TextBox t{sstab.page(0), "t"}`.
class TabStrip : public Control {
public:
    TabStrip(Container* parent, const char* name);
    ~TabStrip() override;
    // The page of tab `index` (0-based), made when first asked for.
    Container* page(int index);
    int Tabs() const;
    void setTabCaption(int index, const std::string& caption);
    std::string TabCaption(int index) const;
    int Tab() const { return current_; }
    void setTab(int index);  // shows that page; Click runs when it changes
private:
    void key_edit(int key_code, int ascii, int shift) override;
    struct Page;
    std::vector<std::unique_ptr<Page>> pages_;
    int current_ = 0;
    bool programmatic_ = false;
};

// ---- HScrollBar -----------------------------------------------------------
class HScrollBar : public Control {
public:
    HScrollBar(Container* parent, const char* name);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return value_; }
    void setMin(int v);
    void setMax(int v);
    void setValue(int v);  // outside Min..Max: error 380; Change runs when it changes
    int SmallChange() const { return small_; }
    void setSmallChange(int v);
    int LargeChange() const { return large_; }
    void setLargeChange(int v);
    TAVRIN_UI_EVENT(Change)
private:
    void sync();
    int min_ = 0, max_ = 32767, value_ = 0, small_ = 1, large_ = 1;
    bool programmatic_ = false;
};

// ---- Drive and folder lists -------------------------------------------------
// The mounted file systems (their mount points); Drive is the chosen one.
class DriveListBox : public Control {
public:
    DriveListBox(Container* parent, const char* name);
    std::string Drive() const { return drive_; }
    void setDrive(const std::string& d);  // not a mounted file system: error 68
    int ListCount() const { return int(list_.size()); }
    std::string List(int i) const;
    int ListIndex() const;
    void Refresh();
    TAVRIN_UI_EVENT(Change)
    // The user picks a drive: Change runs, also when it is the one shown.
    void user_pick(int index);
private:
    std::vector<std::string> list_;
    std::string drive_;
    bool programmatic_ = false;
};

// A folder list: the folders from the root down to the open folder, then
// the open folder's sub-folders. Path is the open folder; List(i) for i >= 0
// the full paths of its sub-folders (sorted, ListCount of them); List(-1) the
// open folder, List(-2) its parent, and so on up to the root. A double click
// on any row opens that folder.
class DirListBox : public Control {
public:
    DirListBox(Container* parent, const char* name);
    std::string Path() const { return path_; }
    void setPath(const std::string& p);  // no such folder: error 76; Change when it changes
    int ListCount() const { return int(list_.size()); }
    std::string List(int i) const;       // "" outside
    int ListIndex() const { return index_; }
    void setListIndex(int i);            // -(folders above and the open one)..ListCount-1
    void Refresh();
    TAVRIN_UI_EVENT(Change)
    // The user opens the folder of row List(i) (a double click).
    void user_open(int i);
private:
    std::vector<std::string> chain_;  // root ... open folder
    std::vector<std::string> list_;
    std::string path_;
    int index_ = -1;
    bool programmatic_ = false;
};

// ---- ImageList ----------------------------------------------------------------
// Pictures by text key, all of one size (pixels). Add(key) draws a generic
// picture lettered with the key; Add(key, design) draws the design.
class ImageList : public Control {
public:
    ImageList(Container* parent, const char* name, int width_px = 96, int height_px = 48);
    void Add(const std::string& key);
    void Add(const std::string& key, const PictureDesign& design);
    int Count() const { return int(items_.size()); }
    bool Has(const std::string& key) const;
    std::vector<std::string> Keys() const;
    // The picture of a key; error 35601 "Element not found" when none.
    Picture ListImages(const std::string& key) const;
    int ImageWidth() const { return w_; }
    int ImageHeight() const { return h_; }
private:
    int w_, h_;
    std::vector<std::pair<std::string, Picture>> items_;
};

}  // namespace ui

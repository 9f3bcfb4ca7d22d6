#pragma once
// Forms: single global window instances addressed by name, with the Windows
// form properties and events. A window is a class deriving ui::Form whose
// controls are members (see controls.h and README.md).
//
//   // frmabc.h
//   class frmabc final : public ui::Form {
//   public:
//       frmabc();
//       ui::TextBox txtcode{this, "txtcode"};
//   private:
//       void Form_Load() override;
//       void txtcode_KeyPress(int& key_ascii);
//   };
//   TAVRIN_FORM(frmabc)            // frmabc& frmabc(); bool frmabc_loaded();
//
//   // frmabc.cpp
//   TAVRIN_FORM_DEFINE(frmabc)
//   frmabc::frmabc() : Form("frmabc") { txtcode.on_KeyPress(this, &frmabc::txtcode_KeyPress); }
//
// Note: inside its own members a window refers to itself as *this, never as
// frmabc() (there the name is the class, and frmabc() would build a second
// window; the layer refuses that with an error).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/types.h"

class QWidget;

namespace ui {

class Control;
class Form;
struct FormSlot;

// Something controls are placed in: a form, a frame, a picture box or a page
// of a tab control. Positions of its controls are twips from its top left.
class Container {
public:
    virtual ~Container() = default;
    virtual Form& form() = 0;
    virtual QWidget* host() = 0;  // the Qt widget children are placed in
};

class Form : public Container {
public:
    explicit Form(const char* name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }

    // Showing. Show(vbModal) blocks the caller in a nested event loop until
    // the window is hidden or unloaded; in test mode it runs the scripted
    // action registered for this window (script_modal) and returns. A modal
    // showing without a script, or whose script leaves the window shown, is
    // a test fault (the window is then hidden, as if closed).
    void Show(int mode = vbModeless);
    void Hide();
    // Ends this instance: Form_QueryUnload and Form_Unload run (either may
    // cancel), the window disappears, its timers stop, and the next touch of
    // the window's function loads a fresh instance. The object itself is
    // destroyed later, when no handler of it is running.
    void Unload();
    bool IsUnloaded() const { return unloaded_; }
    bool Modal() const { return modal_; }  // shown modally and not yet hidden

    bool Visible() const;
    void setVisible(bool v);
    bool Enabled() const;
    void setEnabled(bool v);
    std::string Caption() const;
    void setCaption(const std::string& c);
    int BackColor() const { return back_colour_; }
    void setBackColor(int c);

    // Position and size in twips (the outer window).
    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void setLeft(float v) { Move(v, top_, width_, height_); }
    void setTop(float v) { Move(left_, v, width_, height_); }
    void setWidth(float v) { Move(left_, top_, v, height_); }
    void setHeight(float v) { Move(left_, top_, width_, v); }
    void Move(float left, float top, float width, float height);
    float ScaleWidth() const { return width_; }
    float ScaleHeight() const { return height_; }

    int WindowState() const { return window_state_; }
    void setWindowState(int s);  // vbNormal, vbMinimized, vbMaximized
    void setTitleBar(bool on);   // false: no caption bar, no border

    // Opacity 0..255 (255 opaque); Layered() stays true once set.
    int Opacity() const { return opacity_; }
    void setOpacity(int alpha);
    bool Layered() const { return layered_; }

    // The control that has the focus (the one whose GotFocus ran last).
    Control* ActiveControl() const { return focused_; }
    // A control of this window by name (nullptr when none).
    Control* control(const std::string& name) const;
    const std::vector<Control*>& controls() const { return controls_; }
    // Moves the focus to the next (or previous) control in tab order.
    void tab_next(bool backwards = false);

    Form& form() override { return *this; }
    QWidget* host() override;
    QWidget* window() const { return window_; }

protected:
    // Events; override the ones the window handles.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Runs every time the window becomes the active one, whatever was
    // active before: at each Show, when a window of the program over it
    // closes, when the user comes back to it from another window, from a
    // message box or from another program (Form_Activate keeps the narrower
    // rule of the toolkit the windows were written for), and again while it
    // is the active one when another program changed the shop (the rules'
    // clock, follow_rules). For what follows a
    // rule that may change while the window is open, such as the buttons a
    // user's rights allow (another till, or Settings, may grant a right). It
    // runs just before Form_Activate when both run, and never inside a
    // handler of the window: an activation while one runs (a modal window
    // closing over a save) is handed over once it has ended.
    virtual void Form_Activated() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int& /*cancel*/, int /*unload_mode*/) {}
    virtual void Form_Unload(int& /*cancel*/) {}

private:
    friend class Control;
    friend struct FormAccess;
    void add_control(Control* c);
    void remove_control(Control* c);
    void move_focus(Control* target);
    void show_now(int mode);
    void hide_now();
    void apply_geometry();
    void fire_resize();
    bool unload_request(int mode);
    void first_focus();

    std::string name_;
    QWidget* window_ = nullptr;
    QWidget* client_ = nullptr;
    std::vector<Control*> controls_;
    Control* focused_ = nullptr;
    unsigned focus_serial_ = 0;
    float left_ = 0, top_ = 0, width_ = 6000, height_ = 4500;
    int back_colour_ = vbButtonFace;
    int window_state_ = vbNormal;
    int opacity_ = 255;
    bool layered_ = false;
    bool unloaded_ = false;
    bool modal_ = false;
    bool shown_once_ = false;
    bool loading_ = false;
    int busy_ = 0;  // handlers of this window running, modal loops open
    bool activated_pending_ = false;  // Form_Activated waits for the handlers to end
    void* modal_loop_ = nullptr;
    FormSlot* slot_ = nullptr;
    std::unique_ptr<struct FormBridge> bridge_;
};

// ---- the global instances ---------------------------------------------

// A window by its registered name (loads it when needed); error 9
// "Subscript out of range" when no window has that name.
Form& form_by_name(const std::string& name);
bool form_registered(const std::string& name);
std::vector<std::string> registered_forms();
// The loaded windows, in load order.
std::vector<Form*> loaded_forms();

// Makes a window's instance; used by TAVRIN_FORM_DEFINE.
struct FormSlot {
    Form* instance = nullptr;
    Form* spare = nullptr;  // made ahead, not loaded: the next load takes it
};
Form& load_form(FormSlot& slot, const std::function<Form*()>& make);
// Makes the window's next instance now, while nothing waits for it: made as a
// load would make it, but not loaded, shown or counted among the loaded
// windows; the next load takes it and runs Form_Load on it. Nothing when the
// window is loaded or one is made ahead already. For a window opened at every
// sale that costs milliseconds to make; reset_forms deletes it.
void make_ahead(FormSlot& slot, const std::function<Form*()>& make);
// Registers (or replaces) a window under a name.
void register_form(const std::string& name, Form& (*get)(), bool (*loaded)());
struct FormRegistration {
    FormRegistration(const char* name, Form& (*get)(), bool (*loaded)());
};

// The screen, in twips. Tests may set its size in pixels.
float screen_width();
float screen_height();
void set_screen_size(int width_px, int height_px);

// Deletes unloaded windows that no handler is using any more. The event
// loop calls it; tests call it between steps (the harness does).
void flush_unloaded();
// Test mode: what the event loop does once no handler runs any more: when
// the active window was hidden or unloaded (a modal window closed), the
// window shown before it becomes active again and its Form_Activate runs,
// as in the program; then unloaded windows are deleted. The harness calls
// it after each step; Show, Hide and Unload called from a test call it.
// (A message box closing activates nothing, in tests and in the program.)
void run_idle();

// The rules a window follows while it is open (the buttons its user's
// rights allow: Form_Activated) may change in another program on the shop
// (another till saving a user's rights). `moved` tells whether another
// program changed the shop since it was last asked (no argument: nothing
// follows). The layer asks it once a second, while the active window takes
// the user's input, and when it says so runs that window's Form_Activated
// again, as an activation would, without the user leaving the window: a
// right given back there enables its button within a second. Returns the
// one given before.
std::function<bool()> follow_rules(std::function<bool()> moved);
// One tick of that clock (its timer runs it; in tests, which no timer
// reaches, a test calls it). True when Form_Activated ran.
bool rules_clock_tick();

// ---- test mode -------------------------------------------------------

// What the user does inside a window shown modally: the next Show(vbModal)
// of the window named `form_name` runs `action` and returns (each script is
// used once, in the order given). The action must close the window (hide or
// unload it), as the user does before the caller goes on.
void script_modal(const std::string& form_name, std::function<void(Form&)> action);
void clear_modal_scripts();
// The windows whose modal scripts have not been used yet (one entry per script).
std::vector<std::string> pending_modal_scripts();
// The names of the windows shown modally since the last clear, in order.
std::vector<std::string>& modal_log();
// Forgets every window instance (no events run) and the test records.
void reset_forms();
// The same but for `keep`, a loaded window (the main window), which stays
// loaded as it is and becomes the active window again.
void reset_forms_but(Form* keep);

}  // namespace ui

// Declares `cls& cls();` (the one instance, loaded on first touch) and
// `bool cls_loaded();` (true when loaded; loads nothing).
#define TAVRIN_FORM(cls) \
    cls& cls();          \
    bool cls##_loaded();

// Defines the functions declared by TAVRIN_FORM and registers the window by
// name (form_by_name, screenshots). In the window's own file, cls_slot() and
// cls_new() are its slot and its maker (for ui::make_ahead).
#define TAVRIN_FORM_DEFINE(cls)                                                              \
    namespace {                                                                             \
    ::ui::FormSlot& cls##_slot() { static ::ui::FormSlot s; return s; }                     \
    ::ui::Form* cls##_new() { return new class cls; }                                       \
    }                                                                                       \
    class cls& cls() {                                                                      \
        return static_cast<class cls&>(::ui::load_form(cls##_slot(), cls##_new));           \
    }                                                                                       \
    bool cls##_loaded() { return cls##_slot().instance != nullptr; }                        \
    namespace {                                                                             \
    ::ui::Form& cls##_get() { return cls(); }                                               \
    const ::ui::FormRegistration cls##_registration(#cls, &cls##_get, &cls##_loaded);       \
    }

#pragma once
// The document number a save compares with the number its document was
// stored under: the one the user saw when pressing the save button.
//
// A click is handled when the mouse button is let go, and the window's clock
// may show another number in between (the next free one, after another till
// took the one shown); the number is therefore taken when the button goes
// down, and nothing the window does after that changes what that press
// compares. Only the click of that very press compares it: a press let go
// off the button, or whose button was turned off before it was let go,
// becomes no click, and what it took is forgotten, as it is when any other
// press is handled. A key (Enter, Space) is handled as it is pressed, and a
// press from code, with the number shown then.
//
// Nor does a number the clock put on the screen a moment before the press
// count as seen: two tills saving at once, the other till's commit, this
// till's clock moving the number on and the cashier's press can follow one
// another within a blink. A press within a moment (the clock's second or the
// one after it) of such a move compares the number shown before it, so that
// a document stored under the new number says so ("Saved as invoice 00007:
// 00006 was taken at another till"), which is true. Only the moves the
// window notes (`moved_on`: the number shown was taken elsewhere) count; the
// number a window shows after its own save, or at its opening, is its own.
//
// The window shows the number in a label; `show_next_free` reads it again
// (at the clock's tick after another till saved, at activation) and
// `show_next_after_save` puts up the next number after a save.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "form/domain/doc_number.h"

namespace ui { class CommandButton; class Label; }

class NumberAtPress {
public:
    // `shown` reads the number on the screen; `buttons` are the window's
    // save buttons (their MouseDown and MouseUp are taken for this). Their
    // Click handlers call take() first, before anything else they do.
    NumberAtPress(std::function<std::string()> shown, std::initializer_list<ui::CommandButton*> buttons);

    // The number on the screen has just moved on from `was`, because another
    // till took it (read after the new number is shown).
    void moved_on(const std::string& was);

    // The number the press being handled saw: the one on the screen when
    // the button went down, for the click its letting go made; else (a key,
    // a press from code) the one shown now; the one before it when the clock
    // had put it up a moment before. Once taken, the next press takes its own.
    std::string take();

    // The number a user saw who pressed at `second` (rt's clock, in seconds)
    // while `shown` was on the screen.
    std::string seen(const std::string& shown, std::int64_t second) const;

private:
    struct Press {
        std::string number;
        std::int64_t second;
        ui::CommandButton* button = nullptr;
        bool let_go = false;  // let go over the button, which the toolkit clicks now
    };
    struct Move {
        std::string was, to;
        std::int64_t second;
    };
    std::function<std::string()> shown_;
    std::optional<Press> pressed_;
    std::optional<Move> moved_;
};

// The number `label` shows read again: the first number of `kind` free in
// the shop from the one shown on (the proposal when none is shown), the one
// a save would take now; a move is noted in `press`. One that cannot be
// read leaves the number shown (the save still takes a free number and says
// so).
void show_next_free(ui::Label& label, doc_number::Kind kind, NumberAtPress& press);

// After a save of `kind`: the number the next document takes, counted on
// from the proposal (doc_number::next_number) past every number taken, so
// that no window shows a number its own or another till's save used. An
// rt::Error when none can be read (the label is then left as it is).
std::string next_after_save(doc_number::Kind kind);
void show_next_after_save(ui::Label& label, doc_number::Kind kind);

#include "form/common/number_at_press.h"

#include "form/domain/database.h"
#include "platform/rt/datetime.h"
#include "platform/rt/error.h"
#include "platform/ui/ui.h"

namespace {

// A moment: a number up on the screen since the clock's last second or this
// one has not been seen (the clock reads whole seconds, so it was up for
// less than two of them).
constexpr std::int64_t kMomentSeconds = 1;

std::int64_t second_now() {
    const rt::DateTime now = rt::now();
    return std::int64_t(now.date.serial()) * 86400 + now.time.seconds();
}

}  // namespace

NumberAtPress::NumberAtPress(std::function<std::string()> shown, std::initializer_list<ui::CommandButton*> buttons)
    : shown_(std::move(shown)) {
    for (ui::CommandButton* b : buttons) {
        b->on_MouseDown([this, b](int button, int, float, float) {
            if (button == ui::vbLeftButton) pressed_ = Press{shown_(), second_now(), b};
        });
        // Let go: the click follows at once when the toolkit makes one (the
        // button still held down under the pointer); a press let go off the
        // button, or whose button was turned off meanwhile, makes none, and
        // the number it took speaks for no press.
        b->on_MouseUp([this, b](int button, int, float x, float y) {
            if (button != ui::vbLeftButton || !pressed_) return;
            const bool over = x >= 0 && y >= 0 && x < b->Width() && y < b->Height();
            if (pressed_->button == b && over && b->held_down()) pressed_->let_go = true;
            else pressed_.reset();
        });
    }
}

void NumberAtPress::moved_on(const std::string& was) {
    const std::int64_t now = second_now();
    // moved on again before the first move was seen: the one seen stays
    const bool unseen_before = moved_ && moved_->to == was && now - moved_->second <= kMomentSeconds;
    moved_ = Move{unseen_before ? moved_->was : was, shown_(), now};
}

std::string NumberAtPress::seen(const std::string& shown, std::int64_t second) const {
    if (moved_ && moved_->to == shown && second - moved_->second <= kMomentSeconds) return moved_->was;
    return shown;
}

std::string NumberAtPress::take() {
    // a press not let go over its button (its click never came: the button
    // turned off while held, a box in between) speaks for no later key
    const Press press = pressed_ && pressed_->let_go ? *pressed_ : Press{shown_(), second_now()};
    pressed_.reset();
    return seen(press.number, press.second);
}

void show_next_free(ui::Label& label, doc_number::Kind kind, NumberAtPress& press) {
    const std::string was = label.Caption();
    std::string next;
    try {
        next = doc_number::next_free(database::conn(), kind, was);
    } catch (const rt::Error&) {
        return;  // the save still takes a free number and says so
    }
    if (next == was) return;
    label.setCaption(next);
    if (!was.empty()) press.moved_on(was);
}

std::string next_after_save(doc_number::Kind kind) { return doc_number::next_free(database::conn(), kind, ""); }

void show_next_after_save(ui::Label& label, doc_number::Kind kind) { label.setCaption(next_after_save(kind)); }

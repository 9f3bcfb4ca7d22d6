#include "form/common/number_at_press.h"

#include "platform/ui/ui.h"

NumberAtPress::NumberAtPress(std::function<std::string()> shown, std::initializer_list<ui::CommandButton*> buttons)
    : shown_(std::move(shown)) {
    for (ui::CommandButton* b : buttons) {
        b->on_MouseDown([this](int button, int, float, float) {
            if (button == ui::vbLeftButton) pressed_ = shown_();
        });
        // let go outside the button: no click follows, and the number
        // taken speaks for no press
        b->on_MouseUp([this, b](int, int, float x, float y) {
            if (x < 0 || y < 0 || x >= b->Width() || y >= b->Height()) pressed_.reset();
        });
    }
}

std::string NumberAtPress::take() {
    std::string number = pressed_ ? *pressed_ : shown_();
    pressed_.reset();
    return number;
}

#include "form/common/cost_code.h"

#include "form/common/Module1.h"
#include "platform/ui/msgbox.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"

namespace {
constexpr std::size_t kCodeWidth = 14;
unsigned g_letters_generation = 1;  // counts the stores of new letters

bool has_digit(std::string_view text) {
    const std::string_view head = text.substr(0, std::min(text.size(), kCodeWidth));
    for (char c : head)
        if (c >= '0' && c <= '9') return true;
    return false;
}
}  // namespace

const char* const kNoCostLetters =
    "No cost code is set: costs are shown as \"-\". Save the letters in Settings, "
    "\"Charcter set for Cost Code\".";

CostLetters cost_letters() {
    auto letters = saved_cost_letters();
    if (!letters) rt::raise(rt::ErrNoCurrentRecord);
    return *letters;
}

std::optional<CostLetters> saved_cost_letters() {
    auto rs = conn().read("select * from setting_Charcter ORDER BY srno DESC");
    if (rs.eof()) return std::nullopt;
    CostLetters letters;
    for (int d = 0; d < 10; ++d) {
        const db::Value v = rs.field(std::to_string(d));
        if (!v.is_null()) letters[d] = v.raw();
    }
    return letters;
}

std::string cost_code_with(const CostLetters& letters, std::string_view text) {
    std::string code;
    const std::string_view head = text.substr(0, std::min(text.size(), kCodeWidth));
    for (char c : head) {
        if (c >= '0' && c <= '9') {
            const auto& letter = letters[c - '0'];
            if (!letter) rt::raise(rt::ErrInvalidUseOfNull);
            code += *letter;
        } else {
            code += c;
        }
    }
    return code;
}

std::string cost_code_text(std::string_view text) {
    if (!has_digit(text)) return std::string(text.substr(0, std::min(text.size(), kCodeWidth)));
    return cost_code_with(cost_letters(), text);
}

std::string cost_code_display(std::string_view text) {
    if (rt::is_numeric(text)) return cost_code_text(rt::format_number(rt::cdbl(text), "#,###.00"));
    return cost_code_text(text);
}

void cost_letters_stored() { ++g_letters_generation; }

const CostLetters* KeptCostLetters::current() {
    if (!letters_ || generation_ != g_letters_generation) {
        letters_.reset();
        letters_ = saved_cost_letters();
        generation_ = g_letters_generation;
    }
    return letters_ ? &*letters_ : nullptr;
}

std::string KeptCostLetters::code_text(std::string_view text) {
    if (!has_digit(text)) return std::string(text.substr(0, std::min(text.size(), kCodeWidth)));
    const CostLetters* letters = current();
    if (!letters) rt::raise(rt::ErrNoCurrentRecord);
    return cost_code_with(*letters, text);
}

std::string KeptCostLetters::code_display(std::string_view text) {
    if (rt::is_numeric(text)) return code_text(rt::format_number(rt::cdbl(text), "#,###.00"));
    return code_text(text);
}

std::string KeptCostLetters::code_or(std::string_view text, std::string_view missing) {
    if (!has_digit(text)) return std::string(text.substr(0, std::min(text.size(), kCodeWidth)));
    if (const CostLetters* letters = current()) return cost_code_with(*letters, text);
    if (!told_) {
        told_ = true;
        ui::msgbox(kNoCostLetters, ui::OkOnly + ui::Information, "Message");
    }
    return std::string(missing);
}

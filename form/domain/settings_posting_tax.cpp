// The tax settings: a rate read exactly, the total of three, the save.
#include "form/domain/settings_posting.h"

#include <cassert>

#include "form/domain/settings_posting_rows.h"
#include "platform/db/connection.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/text.h"

namespace settings_posting {

// ---- tax --------------------------------------------------------------------

std::optional<rt::Currency> tax_rate(const std::string& text) {
    // Unlike price(), an empty text here is no rate at all rather than 0, so a caller can tell a
    // missing rate from a rate of 0.
    const std::string t = rt::trim(text);
    if (t.empty()) return std::nullopt;
    return rt::read_number(t, rate_rule());
}

std::optional<rt::Currency> tax_total_rate(const std::string& text) {
    static const rt::NumberRule rule = [] {
        // A copy, so raising the limit leaves the shared rule for a single rate at its own
        // maximum.
        rt::NumberRule r = rate_rule();
        r.max = rt::Currency(300);  // three rates of 0 to 100
        return r;
    }();
    const std::string t = rt::trim(text);
    if (t.empty()) return std::nullopt;
    return rt::read_number(t, rule);
}

// Blank boxes add nothing, while a text that is no rate leaves no total to show: "5", "" and "2.5"
// give 7.5, but "5", "x" and "2.5" give none.
std::optional<rt::Currency> shown_tax_total(const std::array<std::string, 3>& rates) {
    rt::Currency total;
    for (const std::string& r : rates) {
        if (blank(r)) continue;
        const auto rate = tax_rate(r);
        if (!rate) return std::nullopt;
        total += *rate;
    }
    return total;
}

Tax read_tax(db::Connection& c) {
    auto row = row_in_force(c, layout_of<Tax>());
    if (!row) return {};
    // any stored mode but 1, an empty or lettered one too ("1abc"), is
    // "included", as every sale reads it (shop::tax_rule)
    const char mode = (*row)[0] == "1" ? '1' : '2';
    (*row)[0].assign(1, mode);
    return Kind<Tax>::from(*row);
}

namespace {
// save_newest runs this twice, on the values shown and on the merged row, so the insert can rely
// on three readable rates and a chosen mode.
void check_tax(const Tax& t) {
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& text = t.rates[i];
        if (blank(text)) refuse(std::string("Choose the rate of ") + kTaxNames[i] + " (0 when the shop charges none)");
        if (!tax_rate(text))
            refuse(std::string("The rate of ") + kTaxNames[i] + ", \"" + text + "\", is not a percentage from 0 to 100");
    }
    if (t.mode == TaxMode::Unchosen) refuse(kTaxModeUnchosen);
}
}  // namespace

// Returns `stored`, filled in by the insert step, rather than the result of save_newest: its rates
// are the texts actually written, after going through Currency.
Tax save_tax(db::Connection& c, const Tax& was, const Tax& now) {
    Tax stored;
    save_newest<Tax>(c, was, now, check_tax, read_tax, [&](const Texts& row) {
        const Tax t = Kind<Tax>::from(row);
        rt::Currency total;
        stored.mode = t.mode;
        for (std::size_t i = 0; i < 3; ++i) {
            // Safe to dereference, as check_tax has just accepted these same texts. The total is
            // summed from the parsed rates, so it agrees with the three columns beside it.
            const rt::Currency rate = *tax_rate(t.rates[i]);
            stored.rates[i] = rate.text();
            total += rate;
        }
        assert(total >= rt::Currency(0) && total <= rt::Currency(300) && "three rates of 0 to 100");
        c.exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES (?, ?, ?, ?, ?)",
               t.mode == TaxMode::OnTop ? 1 : 2, stored.rates[0], stored.rates[1], stored.rates[2], total.text());
    });
    return stored;
}

}  // namespace settings_posting

// The settings saves kept as a row per save or changed in place: the shop's
// details, general options, printers, cost-code letters, start numbers and
// backup options; the tax, the users and rights, and the non-inventory items
// are in settings_posting_tax.cpp, settings_posting_users.cpp and
// settings_posting_non_items.cpp.
#include "form/domain/settings_posting.h"

#include "form/domain/doc_number.h"
#include "form/domain/settings_posting_rows.h"
#include "platform/db/connection.h"
#include "platform/rt/text.h"

namespace settings_posting {

// `what` opens the sentence and is followed by "was", so pass it in the singular.
std::string changed_elsewhere(const std::string& what) {
    return what + " was changed at another till: it is shown as it is now; make your change again";
}

// Works field by field on the texts: a stored time "" shown as "12:00:00" goes back to "" while
// the box still reads "12:00:00", but "13:00:00" is kept as typed. All three lists must have the
// same fields in the same order, as one index reads them all.
template <class T>
T edited(const T& stored, const T& shown, const T& now) {
    const Texts s = texts_of(stored), w = texts_of(shown);
    Texts out = texts_of(now);
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] == w[i]) out[i] = s[i];
    return Kind<T>::from(out);
}
// The template's body is in this file only, so a settings kind used from another file needs its
// instantiation here, or the program does not link.
template ShopDetails edited(const ShopDetails&, const ShopDetails&, const ShopDetails&);
template GeneralOptions edited(const GeneralOptions&, const GeneralOptions&, const GeneralOptions&);
template Printers edited(const Printers&, const Printers&, const Printers&);
template Tax edited(const Tax&, const Tax&, const Tax&);
template Letters edited(const Letters&, const Letters&, const Letters&);
template StartNumbers edited(const StartNumbers&, const StartNumbers&, const StartNumbers&);
template BackupOptions edited(const BackupOptions&, const BackupOptions&, const BackupOptions&);

// ---- the shop's details ---------------------------------------------------

std::optional<ShopDetails> read_shop_details(db::Connection& c) {
    const auto row = row_in_force(c, layout_of<ShopDetails>());
    if (!row) return std::nullopt;
    return Kind<ShopDetails>::from(*row);
}

// Takes the turn before it reads the row, so the values compared are those the write then changes.
// A refusal leaves before the commit.
ShopDetails save_shop_details(db::Connection& c, const std::optional<ShopDetails>& was, const ShopDetails& now) {
    if (blank(now.name)) refuse("The shop's name is blank: type it, then save");
    const Layout& l = layout_of<ShopDetails>();
    // Stands for a missing row on either side: no row read by the window, or none stored now,
    // compares as blank fields.
    const Texts empty(l.fields.size());
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    const auto row = row_in_force(c, l);
    const Texts current = row ? *row : empty;
    const Texts before = was ? texts_of(*was) : empty;
    Texts merged = put_changes(l, before, texts_of(now), current);
    if (row) merged[0] = current[0];  // a stored row keeps its code
    // The name is checked again after the merge: a name not changed here comes from the stored
    // row, which may differ from the one the window read.
    check_merged(l, before, current, [&] {
        if (blank(merged[1])) refuse("The shop's name is blank: type it, then save");
    });
    if (row) {
        // every row (a shop from before kept one only by convention): readers
        // take whichever comes first
        update_changed(c, l, current, merged, "");
    } else {
        // Asked for a new row only, since a stored row keeps its code whatever the window sent.
        if (blank(merged[0])) refuse("The shop's code is blank: type it, then save");
        insert_row(c, l, merged);
    }
    tx.commit();
    // Gives back the merged row, not `now`, so the window also gets fields saved at another till.
    return Kind<ShopDetails>::from(merged);
}

// ---- general options ------------------------------------------------------

GeneralOptions read_general(db::Connection& c) { return read_or(c, GeneralOptions{}); }

// save_newest gets the rules, the reader and the insert from here. The cash window is checked
// before the footers; a footer of exactly 40 characters passes, one of 41 is refused.
GeneralOptions save_general(db::Connection& c, const GeneralOptions& was, const GeneralOptions& now) {
    return save_newest<GeneralOptions>(
        c, was, now,
        [](const GeneralOptions& g) {
            if (g.cash_window != "YES" && g.cash_window != "NO")
                refuse("Choose YES or NO for the cash window, then save");
            for (const std::string* line : {&g.footer1, &g.footer2})
                if (characters(*line) > kFooterLineMax)
                    refuse("A footer line holds at most " + std::to_string(kFooterLineMax) + " characters");
        },
        read_general, [&](const Texts& row) { insert_row(c, layout_of<GeneralOptions>(), row); });
}

// ---- printers ---------------------------------------------------------------

Printers read_printers(db::Connection& c) { return read_or(c, Printers{}); }

// Only the POS printer is required; the report and cash printers may stay blank.
Printers save_printers(db::Connection& c, const Printers& was, const Printers& now) {
    return save_newest<Printers>(
        c, was, now,
        [](const Printers& p) {
            if (blank(p.pos)) refuse("Choose the POS printer, then press Save Print");
        },
        read_printers, [&](const Texts& row) { insert_row(c, layout_of<Printers>(), row); });
}

// ---- cost-code letters ------------------------------------------------------

Letters read_cost_letters(db::Connection& c) { return read_or(c, Letters{}); }

// The date and time of `at` go in as extra columns beside the layout's fields, so they are not
// part of Letters.
Letters save_cost_letters(db::Connection& c, const Letters& was, const Letters& now, const rt::DateTime& at) {
    return save_newest<Letters>(
        c, was, now,
        [](const Letters& letters) {
            for (std::size_t n = 0; n < 10; ++n) {
                const std::string& l = letters[n];
                // The size test comes first, so the letter can be read by index here and in the
                // loop below, which looks only at digits that have already passed.
                if (l.size() != 1 || !((l[0] >= 'A' && l[0] <= 'Z') || (l[0] >= 'a' && l[0] <= 'z')))
                    refuse("Pick a letter for the digit " + std::to_string(n));
                // Setting bit 0x20 turns an ASCII capital into its small letter, so case does not
                // tell two letters apart: "a" for digit 2 and "A" for digit 5 are refused, naming
                // digits 2 and 5.
                for (std::size_t m = 0; m < n; ++m)
                    if ((letters[m][0] | 0x20) == (l[0] | 0x20))
                        refuse("The letter " + l + " stands for the digits " + std::to_string(m) + " and " +
                               std::to_string(n) + ": pick another letter for one of them");
            }
        },
        read_cost_letters,
        [&](const Texts& row) {
            insert_row(c, layout_of<Letters>(), row,
                       {{"date", db::param(rt::format_date(at.date, "yyyy/mm/dd"))},
                        {"time", db::param(rt::format_time(at.time, "hh:mm:ss"))}});
        });
}

// ---- start numbers ----------------------------------------------------------

namespace {
// 1 to 9 digits, as the document numbering counts on.
bool plain_number(const std::string& t) {
    // The empty test is needed because find_first_not_of finds nothing in an empty text either.
    // Signs, spaces and decimal points are refused; leading zeros pass.
    return !t.empty() && t.size() <= 9 && t.find_first_not_of("0123456789") == std::string::npos;
}

// The layout's field names and the texts share one order, so a refusal names the right field. The
// item's number is parsed only after the digits test, and 100 is refused while 101 passes.
void check_numbers(const StartNumbers& n) {
    const Layout& l = layout_of<StartNumbers>();
    const Texts numbers = texts_of(n);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (!plain_number(numbers[i]))
            refuse(l.fields[i].name + ", \"" + numbers[i] + "\", must be 1 to 9 digits");
    if (!(rt::Currency::parse(n.item) > rt::Currency(100))) refuse(kItemStartTooLow);
}
}  // namespace

StartNumbers read_start_numbers(db::Connection& c) { return read_or(c, StartNumbers{}); }

// Unlike the kinds that add a row per save, this one changes the newest row in place, so it runs
// its own transaction: turn, read, merge, check, write, commit.
StartNumbers save_start_numbers(db::Connection& c, const StartNumbers& was, const StartNumbers& now) {
    check_numbers(now);
    const Layout& l = layout_of<StartNumbers>();
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    const auto row = row_in_force(c, l);
    const Texts current = row ? *row : Texts(l.fields.size());
    const Texts before = texts_of(was);
    const Texts merged = put_changes(l, before, texts_of(now), current);
    const StartNumbers saved = Kind<StartNumbers>::from(merged);
    // The first check saw only the window's numbers; the merged ones may include numbers stored by
    // another till, so they must pass too.
    check_merged(l, before, current, [&] { check_numbers(saved); });
    // the numbers in force are the newest row's: it is changed in place
    if (row)
        update_changed(c, l, current, merged, " WHERE Srno = (SELECT max(Srno) FROM setting_numer)");
    else
        insert_row(c, l, merged);
    tx.commit();
    return saved;
}

// ---- backup options ---------------------------------------------------------

BackupOptions read_backup_options(db::Connection& c) {
    // The values are matched to the fields by position, and all are strings: a field added or
    // moved in BackupOptions must be moved here too, or a default lands in the wrong field without
    // a compile error.
    return read_or(c, BackupOptions{"", "", "2 - No", "2 - No", "0", "", "2 - No", "12:00:00", "0"});
}

// The check is empty, so no value is refused for its content here. The reader handed over is the
// one the window uses, with the same defaults while no row exists.
BackupOptions save_backup_options(db::Connection& c, const BackupOptions& was, const BackupOptions& now) {
    return save_newest<BackupOptions>(
        c, was, now, [](const BackupOptions&) {}, read_backup_options,
        [&](const Texts& row) { insert_row(c, layout_of<BackupOptions>(), row); });
}

}  // namespace settings_posting

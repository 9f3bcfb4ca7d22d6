/*
 * Builds the exception that carries a refused save's kind and words, plus fixed wordings for
 * common cases.
 */
#include "form/domain/refusal.h"

#include <cassert>

namespace refusal {

SaveRefused::SaveRefused(RefusalKind k, std::string words)
    : rt::Error(rt::ErrTransactionAborted, std::move(words), "tavrin"), kind(k) {
    // Tests the base's description, since words has already been moved from; under NDEBUG an empty
    // text passes.
    assert(!description.empty() && "a refusal says why");
}

SaveRefused missing_row(std::string what) { return SaveRefused(RefusalKind::Missing, std::move(what)); }

SaveRefused changed_row(const std::string& what) {
    return SaveRefused(RefusalKind::Changed,
                       what + " was changed at another till: it is shown as it is now; make your change again");
}

// Gives only the text; a caller still has to wrap it in missing_row and throw.
std::string no_stock_row(const std::string& code) { return "Item " + code + " has no stock row"; }

std::string unreadable_stock(const std::string& code) {
    return "The stock figure of item " + code + " cannot be read";
}

}  // namespace refusal

/*
 * Builds and throws the error type of the run time. The two raise overloads differ in where the
 * description comes from: the shorter one looks it up by number, the longer one takes the caller's
 * text.
 */
#include "platform/rt/error.h"

namespace rt {

// The base class copies desc before the member moves from it, so what() and description hold the
// same text.
Error::Error(std::int32_t n, std::string desc, std::string src)
    : std::runtime_error(desc), number(n), description(std::move(desc)), source(std::move(src)) {}

std::string standard_description(std::int32_t number) {
    switch (number) {
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 53: return "File not found";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    case 91: return "Object variable or With block variable not set";
    case 94: return "Invalid use of Null";
    case 380: return "Invalid property value";
    case 3021: return "Either BOF or EOF is True, or the current record has been deleted. "
                      "Requested operation requires a current record.";
    // This number and the next are ErrTextTooLong and ErrProviderFailure.
    case -2147217833: return "The value is too long";
    case -2147467259: return "Unspecified error";
    case ErrDbBusy: return "The database is busy, try again";
    case ErrDbReadOnly: return "The database is read-only";
    case ErrDbDiskFull: return "The disk is full";
    case ErrDbRule: return "The row breaks a rule of its table";
    case ErrDbBadNumber: return "The value is not a number the shop can hold";
    case ErrDbCommand: return "The database refused the statement";
    // ErrTransactionAborted has no case and lands here; a specific text for it needs the
    // three-argument raise.
    default: return "Application-defined or object-defined error";
    }
}

// The second argument is the source, not the description: raise(ErrOverflow, "rt") still says
// "Overflow".
void raise(std::int32_t number, const std::string& source) {
    throw Error(number, standard_description(number), source);
}

void raise(std::int32_t number, const std::string& description, const std::string& source) {
    throw Error(number, description, source);
}

}  // namespace rt

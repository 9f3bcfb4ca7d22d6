#pragma once
// The error every layer raises: a number, a description and a source, as the
// error reporter reads them.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace rt {

// Numbers the windows act on.
enum ErrNo : std::int32_t {
    ErrOverflow = 6,
    ErrDivisionByZero = 11,
    ErrTypeMismatch = 13,
    ErrInvalidUseOfNull = 94,
    ErrInvalidPropertyValue = 380,
    ErrDeviceUnavailable = 68,
    ErrPermissionDenied = 70,
    ErrPathNotFound = 76,
    // a transaction that could not be written whole and was rolled back
    ErrTransactionAborted = -2147168231,
    ErrNoCurrentRecord = 3021,
    ErrTextTooLong = -2147217833,
    ErrProviderFailure = -2147467259,
    ErrFileNotFound = 53,
    ErrSubscriptOutOfRange = 9,
    ErrInvalidProcedureCall = 5,
    // The data layer's own failures of the database, in the provider's range
    // (never a number the run time or a window uses for its own errors).
    ErrDbBusy = -2147217871,      // locked by another user: "The database is busy, try again"
    ErrDbReadOnly = -2147217911,  // "The database is read-only"
    ErrDbDiskFull = -2147217895,  // "The disk is full"
    ErrDbRule = -2147217873,      // a row that breaks a rule of its table
    ErrDbBadNumber = -2147217887, // "The value is not a number the shop can hold"
    ErrDbCommand = -2147217900,   // any other failure of a statement
};

struct Error : std::runtime_error {
    std::int32_t number;
    std::string description;
    std::string source;
    Error(std::int32_t n, std::string desc, std::string src = "tavrin");
};

// The run time's standard text for a number ("Type mismatch" for 13 ...);
// an unknown number gives "Application-defined or object-defined error".
std::string standard_description(std::int32_t number);

// Raise an error with the standard description of its number.
[[noreturn]] void raise(std::int32_t number, const std::string& source = "tavrin");
[[noreturn]] void raise(std::int32_t number, const std::string& description,
                        const std::string& source);

}  // namespace rt

#include "platform/rt/rounding.h"

#include <cstdint>

#include "platform/rt/error.h"

namespace rt {

Currency document_cents(Currency v) { return document_cents_of(v.raw(), 1); }

Currency line_cents(Currency qty, Currency rate) {
    // two figures of four decimals: their product in ten-thousandths squared
    const __int128 exact = __int128(qty.raw()) * rate.raw();
    const __int128 bound = __int128(INT64_MAX) * 10000;  // past it no figure holds the result
    if (exact > bound || exact < -bound) raise(ErrOverflow);
    return document_cents_of(exact, 10000);
}

Currency document_cents_of(__int128 numerator, __int128 denominator) {
    // in cents: numerator / (denominator x 100), the half away from zero
    const __int128 d = denominator * 100;
    const __int128 magnitude = numerator < 0 ? -numerator : numerator;
    const __int128 whole = (2 * magnitude + d) / (2 * d) * 100;
    if (whole > INT64_MAX) raise(ErrOverflow);  // past what a figure holds
    return Currency::from_raw(std::int64_t(numerator < 0 ? -whole : whole));
}

Currency return_cents(Currency v) {
    const std::int64_t raw = v.raw();
    std::int64_t q = raw / 100, r = raw % 100;
    if (r < 0) {  // the cents below, the rest above them
        r += 100;
        q -= 1;
    }
    if (r > 50 || (r == 50 && (q % 2 != 0))) q += 1;
    return Currency::from_raw(q * 100);
}

Currency stored_whole(Currency v) { return v.round_whole(); }

}  // namespace rt

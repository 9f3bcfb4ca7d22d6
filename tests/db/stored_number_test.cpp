// Reading a stored number: a figure straight from its text, exactly, as
// the general reading through a double reads it; a whole number likewise;
// a figure with an exponent or thirteen whole digits to the ten-thousandth.
#include "support/fixture.h"

#include <cstdint>
#include <optional>

#include "platform/db/number_bounds.h"
#include "platform/db/value.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"

// A stored number is read straight from its text when it can be; the text
// must be what the general reading through a double gives, kind included.
TEST(StoredNumber, ReadsAsTheGeneralReadingDoes) {
    const char* cases[] = {
        "0",        "-0",         "7",           "-12",          "007",           "1250.5",
        "100.0",    "100.50",     "-0.0",        "0.0",          "0.5",           "-0.5",
        "0.0001",   "0.00001",    "0.000123",    "12345678901234.5", "123456789012345.0",
        "123456789012345.6",      "1234567890123456",            "99999999999999999999", "0.123456789012345",
        "0.1234567890123456",     "1.10",        "1e5",          "1.5E+20",       "1,250.00",
        " 12 ",     "12.",        ".5",          "-",            "",              "abc",
        "1.2.3",    "--1",        "0012.50",     "9.999999999999999",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        for (auto declared : {db::Value::Kind::Real, db::Value::Kind::Integer}) {
            const db::Value v = db::Value::from_stored(text, declared);
            const std::string t = text;
            if (rt::is_numeric(t) && t.find(',') == std::string::npos) {
                const bool whole = t.find_first_of(".eE") == std::string::npos;
                EXPECT_EQ(v.kind(), whole ? db::Value::Kind::Integer : db::Value::Kind::Real);
                EXPECT_EQ(v.raw(), whole ? t : rt::num_text(rt::cdbl(t)));
            } else {
                EXPECT_EQ(v.kind(), db::Value::Kind::Text);
                EXPECT_EQ(v.raw(), t);
            }
        }
    }
}

// A whole number is read as number() rounded reads it, whatever the text:
// plain digits are read without a double, every other text as before.
TEST(StoredNumber, AWholeNumberReadsAsTheGeneralReadingDoes) {
    const char* cases[] = {"0", "-0", "7", "-12", "007", "123456789012345", "-123456789012345",
                           "1234567890123456", "--5", "-", "+5", " 5", "5 ", "1.5", "abc", "", "-x"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        for (const db::Value& v : {db::Value::of_text(text), db::Value::from_stored(text, db::Value::Kind::Integer)}) {
            std::optional<std::int64_t> general;
            try {
                general = rt::to_int64(v.number());
            } catch (const rt::Error&) {
            }
            std::optional<std::int64_t> read;
            try {
                read = v.integer();
            } catch (const rt::Error&) {
            }
            EXPECT_EQ(read, general);
        }
    }
}

// A whole number the program's own database hands out (an srno, a count)
// is read exactly and never raises: what is no whole number of 64 bits
// reads 0, which names no row and counts nothing.
TEST(StoredNumber, AnOwnWholeNumberIsReadExactlyOrIsZero) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"7", 7},   {"-12", -12}, {"007", 7},   {"9223372036854775807", INT64_MAX},
        {"", 0},    {"1.5", 0},   {"12abc", 0}, {"abc", 0},
        {" 5", 0},  {"+5", 0},    {"-", 0},     {"9223372036854775808", 0},
    };
    for (const auto& [text, whole] : cases) {
        SCOPED_TRACE(text);
        for (const db::Value& v : {db::Value::of_text(text), db::Value::from_stored(text, db::Value::Kind::Integer)})
            EXPECT_EQ(db::own_whole_number(v), whole);
    }
    EXPECT_EQ(db::own_whole_number(db::Value::null()), 0);
}

// A figure read from a stored number is the figure its text (as read) gives,
// the number rt::Currency::parse reads in that text (the usual plain numbers
// are read without it: the fifth decimal rounded half to even all the same).
TEST(StoredNumber, GivesTheFigureItsTextGives) {
    const char* cases[] = {
        "0",       "-0",          "12",          "-12",           "1250.5",         "0.00005",
        "0.00015", "0.000050001", "-2.00025",    "-2.00035",      "999999999999.9999", "9999999999999",
        "123456789012.34565",     "12.34565000001", "1e5",       "0.00001",        "12,50",   "abc",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const db::Value v = db::Value::from_stored(text, db::Value::Kind::Real);
        const auto by_value = db::posting_figure(v), by_text = db::figure(v.raw());
        ASSERT_EQ(by_value.has_value(), by_text.has_value());
        if (by_value) {
            EXPECT_EQ(by_value->raw(), by_text->raw());
            EXPECT_EQ(by_text->raw(), rt::Currency::parse(v.raw()).raw());
        }
    }
}

// A stored text that is no plain number (a hand edit, an import) is read
// as exactly as a plain one: an exponent with any number of digits, the
// fifth decimal rounded half to even, the bound of 1e13 either way held to
// the figure as read, not to a double near it; every other text is none.
TEST(StoredNumber, AFigureWithAnExponentOrThirteenWholeDigitsReadsExactly) {
    const struct {
        const char* text;
        const char* figure;  // nullptr: none
    } cases[] = {
        {"475320601873.69075e1", "4753206018736.9075"},
        {"-475320601873.69075E+1", "-4753206018736.9075"},
        {"123456789012345678901234567890e-20", "1234567890.1235"},
        {" +12.5e1 ", "125"},
        {".5e1", "5"},
        {"12.345650000000000000001", "12.3457"},
        {"1234567890123.4567", "1234567890123.4567"},
        // the fifth decimal, half to even, below the quick path's digits
        {"5e-5", "0"},
        {"15e-5", "0.0002"},
        {"25e-5", "0.0002"},
        {"5.00001e-5", "0.0001"},
        {"-3.5e-4", "-0.0004"},
        {"1e-999999999999", "0"},
        {"0e999999999999", "0"},
        // near the bound
        {"9999999999999.9995", "9999999999999.9995"},
        {"-9999999999999.9995", "-9999999999999.9995"},
        {"9999999999999.99994999", "9999999999999.9999"},
        {"0.999999999999999949e13", "9999999999999.9995"},
        {"9,999,999,999,999.9999", "9999999999999.9999"},
        {"9999999999999.99995", nullptr},
        {"-9999999999999.99995", nullptr},
        {"1e13", nullptr},
        {"-10000000000000", nullptr},
        {"1e999999999999", nullptr},
        {"10,000,000,000,000", nullptr},
        // no number
        {"1e", nullptr},
        {"e5", nullptr},
        {"1e5e5", nullptr},
        {"1.2.3", nullptr},
        {"--5", nullptr},
        {".", nullptr},
        {"0x10", nullptr},
        {"inf", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = db::figure(std::string(c.text));
        if (!c.figure) {
            EXPECT_FALSE(read.has_value());
            continue;
        }
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->raw(), rt::Currency::parse(c.figure).raw());
    }
}

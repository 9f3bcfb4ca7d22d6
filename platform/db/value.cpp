#include "platform/db/value.h"

#include "platform/rt/error.h"

namespace db {

Value Value::from_stored(std::string raw, Kind declared) {
    Value v;
    v.raw_ = std::move(raw);
    v.kind_ = Kind::Text;
    switch (declared) {
    case Kind::Integer:
    case Kind::Real:
        if (rt::is_numeric(v.raw_) && v.raw_.find(',') == std::string::npos) {
            bool whole = v.raw_.find_first_of(".eE") == std::string::npos;
            v.kind_ = whole ? Kind::Integer : Kind::Real;
            if (!whole) v.raw_ = rt::num_text(rt::cdbl(v.raw_));
        }
        break;
    case Kind::Date:
    case Kind::Time:
        if (rt::parse_datetime(v.raw_)) v.kind_ = declared;
        break;
    default:
        break;
    }
    return v;
}

std::string Value::text() const {
    switch (kind_) {
    case Kind::Null: rt::raise(rt::ErrInvalidUseOfNull);
    case Kind::Date: {
        auto dt = *rt::parse_datetime(raw_);
        if (dt.time == rt::Time{}) return rt::short_date(dt.date);
        return rt::date_time_text(dt);
    }
    case Kind::Time: return rt::date_time_text(*rt::parse_datetime(raw_));
    default: return raw_;
    }
}

double Value::number() const {
    switch (kind_) {
    case Kind::Null: rt::raise(rt::ErrInvalidUseOfNull);
    case Kind::Date:
    case Kind::Time: {
        auto dt = *rt::parse_datetime(raw_);
        return double(dt.date.serial()) + dt.time.seconds() / 86400.0;
    }
    default: return rt::cdbl(raw_);
    }
}

double Value::val() const {
    if (kind_ == Kind::Null) rt::raise(rt::ErrInvalidUseOfNull);
    return rt::val(raw_);
}

std::int64_t Value::integer() const { return rt::to_int64(number()); }

rt::Currency Value::currency() const {
    if (kind_ == Kind::Null) rt::raise(rt::ErrInvalidUseOfNull);
    if (kind_ == Kind::Date || kind_ == Kind::Time) return rt::Currency::from_double(number());
    return rt::Currency::parse(raw_);
}

rt::DateTime Value::datetime() const {
    if (kind_ == Kind::Null) rt::raise(rt::ErrInvalidUseOfNull);
    auto dt = rt::parse_datetime(raw_);
    if (!dt) rt::raise(rt::ErrTypeMismatch);
    return *dt;
}

bool Value::boolean() const {
    if (kind_ == Kind::Null) rt::raise(rt::ErrInvalidUseOfNull);
    if (raw_ == "true" || raw_ == "True" || raw_ == "TRUE") return true;
    if (raw_ == "false" || raw_ == "False" || raw_ == "FALSE") return false;
    return number() != 0;
}

}  // namespace db

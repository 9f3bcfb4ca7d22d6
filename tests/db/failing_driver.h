#pragma once
// The ODBC driver failing every statement the data layer runs directly on
// its connection (the checks after a fault, the settings of an open), with
// no words, as a driver that lost its database does: the case where the
// connection can neither be made sure of in place nor opened again.
namespace testing_support {

class FailingDriver {
public:
    FailingDriver();
    ~FailingDriver();
    FailingDriver(const FailingDriver&) = delete;
    FailingDriver& operator=(const FailingDriver&) = delete;
};

}  // namespace testing_support

#include "failing_driver.h"

#include <sql.h>

#include <dlfcn.h>

namespace {
bool g_failing = false;
}  // namespace

// Stands in for the driver manager's function in this test program (its
// definition here comes first); passes every call on while no
// FailingDriver lives.
extern "C" SQLRETURN SQL_API SQLExecDirect(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
    using Real = SQLRETURN(SQL_API*)(SQLHSTMT, SQLCHAR*, SQLINTEGER);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SQLExecDirect"));
    if (g_failing || !real) return SQL_ERROR;
    return real(statement, text, length);
}

namespace testing_support {

FailingDriver::FailingDriver() { g_failing = true; }
FailingDriver::~FailingDriver() { g_failing = false; }

}  // namespace testing_support

// The QApplication of a window test program, registered as soon as this object is linked in.
#include "tests/support/qt_application.h"

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(
    new test_support::QtApplicationEnvironment("bandomat_tests", {}));

} // namespace

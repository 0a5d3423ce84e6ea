// The one QApplication of a window test program.
#include "tests/support/qt_application.h"

#include "ui/common/app_setup.h"

#include <QApplication>

#include <utility>

// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the global
// namespace, where the Qt types live.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QColor& colour, std::ostream* os) {
    *os << "RGB(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ")";
}

void PrintTo(const QPoint& point, std::ostream* os) {
    *os << '(' << point.x() << ", " << point.y() << ')';
}

namespace test_support {

QtApplicationEnvironment::QtApplicationEnvironment(const char* programName,
                                                   std::function<void()> beforeApplication)
    : beforeApplication_(std::move(beforeApplication)), name_(programName) {
    // Points into name_'s own buffer, so name_ must not change while the application lives.
    argv_[0] = name_.data();
}

// Defined here because destroying app_ needs the complete QApplication, which the header only
// forward-declares.
QtApplicationEnvironment::~QtApplicationEnvironment() = default;

void QtApplicationEnvironment::SetUp() {
    // An application made elsewhere is kept; app_ then stays null and TearDown destroys nothing.
    if (QApplication::instance() != nullptr) {
        return;
    }
    if (beforeApplication_) {
        beforeApplication_();
    }
    // QApplication keeps references to argc_ and argv_, hence members rather than locals.
    app_ = std::make_unique<QApplication>(argc_, argv_);
    bandomat::registerFontSubstitutes();
}

void QtApplicationEnvironment::TearDown() {
    app_.reset();
}

} // namespace test_support

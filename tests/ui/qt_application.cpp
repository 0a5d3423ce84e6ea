/*
 * Hands GoogleTest an environment during static initialisation; its set-up builds the QApplication
 * and its tear-down destroys it, while argument-dependent lookup finds the PrintTo overloads.
 */
#include "qt_application.h"

#include "ui/window/app_setup.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QColor& colour, std::ostream* os) {
    *os << "RGB(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ")";
}

void PrintTo(const QPoint& point, std::ostream* os) {
    *os << '(' << point.x() << ", " << point.y() << ')';
}

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QApplication::instance() == nullptr) {
            app_ = std::make_unique<QApplication>(argc_, argv_);
            bandomat::registerFontSubstitutes();
        }
    }
    void TearDown() override { app_.reset(); }

private:
    // QApplication keeps referring to argc and argv, so both must outlive it; as members declared
    // before app_, they are destroyed after it.
    int argc_ = 1;
    char name_[16] = "bandomat_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

// What every window test program shares: one QApplication from before the first test to after
// the last (it ends before the program's static objects do), with the font stand-ins the
// program registers at start-up, and Qt values printed readably in failure messages. Linking
// the object library bandomat_qt_test_application into a test program is all it takes; a
// program that must prepare Qt first (a platform of its own) registers its own
// QtApplicationEnvironment instead.
#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

class QApplication;

void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QColor& colour, std::ostream* os);
void PrintTo(const QPoint& point, std::ostream* os);

namespace test_support {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    // `beforeApplication` runs just before the application is made.
    QtApplicationEnvironment(const char* programName, std::function<void()> beforeApplication);
    ~QtApplicationEnvironment() override;

    void SetUp() override;
    void TearDown() override;

private:
    std::function<void()> beforeApplication_;
    int argc_ = 1;
    std::string name_;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> app_;
};

} // namespace test_support

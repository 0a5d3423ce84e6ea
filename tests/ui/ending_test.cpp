// Ending the program from every state in which it waits, as a user's program ends: a whole
// process (ending_driver) builds the real window, puts it into the state (a run's wait of a
// second, a scroll of the tape view, the real tape-end message box) and ends it by "beenden",
// by closing the window, by QCoreApplication::quit() or by QCoreApplication::exit(0). The
// process must exit normally with 0, soon after the ending, and (in the sanitizer build) with
// nothing reported by AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer.
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance() == nullptr) {
            app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        }
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "ending_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

const char* const kStates[] = {"run-wait", "scroll", "tape-end-box"};
const char* const kEndings[] = {"beenden", "close", "quit", "exit"};

// From the ending to the process's exit. The run's wait lasts a second, so a run that sat it
// out would miss this; the event loop itself must return well within that wait.
constexpr std::chrono::milliseconds kExitWithin{1000};
constexpr std::chrono::milliseconds kLoopReturnsWithin{500};
constexpr int kDriverTimeoutMs = 30000;

long long monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The number after `key` on the driver's line that begins with it.
std::optional<long long> numberAfter(const QString& output, const QString& key, int field = 0) {
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(key)) {
            const QStringList words = line.mid(key.size()).split(QLatin1Char(' '));
            bool ok = false;
            const long long value = field < words.size() ? words[field].toLongLong(&ok) : 0;
            if (ok) {
                return value;
            }
        }
    }
    return std::nullopt;
}

class Ending : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(Ending, TheProcessExitsWithZeroAtOnceAndCleanly) {
    const QString state = QString::fromLatin1(kStates[std::get<0>(GetParam())]);
    const QString ending = QString::fromLatin1(kEndings[std::get<1>(GetParam())]);

    QProcess driver;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    driver.setProcessEnvironment(environment);
    driver.start(QStringLiteral(BANDOMAT_ENDING_DRIVER), {state, ending});
    ASSERT_TRUE(driver.waitForStarted()) << driver.errorString().toStdString();
    const bool finished = driver.waitForFinished(kDriverTimeoutMs);
    const long long exitedNs = monotonicNs();
    if (!finished) {
        driver.kill();
        driver.waitForFinished();
    }
    const QString out = QString::fromUtf8(driver.readAllStandardOutput());
    const QString err = QString::fromUtf8(driver.readAllStandardError());
    SCOPED_TRACE("stdout:\n" + out.toStdString() + "stderr:\n" + err.toStdString());
    ASSERT_TRUE(finished) << "the program did not end";

    EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(driver.exitCode(), 0);
    // It was in the state it was to be ended in.
    EXPECT_TRUE(out.contains(QStringLiteral("state ") + state + QLatin1Char(':')));
    const std::optional<long long> triggerNs = numberAfter(out, QStringLiteral("trigger "));
    const std::optional<long long> loopCode = numberAfter(out, QStringLiteral("exec returned "));
    const std::optional<long long> loopNs = numberAfter(out, QStringLiteral("exec returned "), 1);
    ASSERT_TRUE(triggerNs && loopCode && loopNs);
    EXPECT_EQ(*loopCode, 0);
    const std::chrono::nanoseconds toLoopEnd(*loopNs - *triggerNs);
    const std::chrono::nanoseconds toExit(exitedNs - *triggerNs);
    std::printf("%s, %s: the event loop returned %.1f ms and the process exited %.1f ms after "
                "the ending\n",
                kStates[std::get<0>(GetParam())], kEndings[std::get<1>(GetParam())],
                static_cast<double>(toLoopEnd.count()) / 1e6,
                static_cast<double>(toExit.count()) / 1e6);
    EXPECT_LT(toLoopEnd, kLoopReturnsWithin);
    EXPECT_LT(toExit, kExitWithin);

    for (const char* report : {"ERROR: AddressSanitizer", "LeakSanitizer", "runtime error:"}) {
        EXPECT_FALSE(err.contains(QLatin1String(report))) << report;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStateAndEnding, Ending,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Range(0, 4)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& p) {
                             std::string name = std::string(kStates[std::get<0>(p.param)]) + "_" +
                                                kEndings[std::get<1>(p.param)];
                             for (char& c : name) {
                                 if (c == '-') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

} // namespace

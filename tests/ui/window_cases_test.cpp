// The window tests' cases that drive controls by their object names, written once as scripts
// with checks (tests/ui/window_cases.json) and played here in frmTuring by the script player;
// web/tests/window_cases.test.mjs plays the same table in the browser page. Each case names the
// window test it mirrors ("mirrors"); those tests stay as they are. Mirrored, in part or whole:
//   window_startup_test.cpp  StartUp: the displays, alphabet cells, panels, rows, picker, help
//                            line, menu captions, phases and delay, tape and view at start-up;
//   window_config_test.cpp   Spinners: the counts raised, lowered and held at their ends, the
//                            state brought down with the count, hidden rows keeping their texts;
//   edit_test.cpp            Picker, Placement, HelpLine, Menu: the choices, hoch, runter, X,
//                            the sentence of every element, Programm löschen, i, beenden;
//   run_test.cpp             Tape: a click into a cell, Band löschen, Startposition after a halt
//                            and before a run, the tape end during a run;
//   files_test.cpp           Files: öffnen of a machine, a failed öffnen.
// A check stands between the actions and holds for the state after the action before it (the
// start-up for a check at the top): controls by name with their text (a string) or with any of
// "text", "shown", "enabled", "min", "max"; "caption", "quit", "protocol" (its lines) and
// "boxes" (the message boxes of that action, each with the fields given). Every action must be
// done, not skipped by the player. An "open" takes its bytes from "bytes" (base64) or from the
// file "source" in the source tree.
#include "tests/support/qt_application.h"
#include "window_player.h"
#include "window_script.h"
#include "window_state.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace bandomat::testing {
namespace {

struct Check {
    std::size_t step = 0; // the result's step: 0 the start-up, n after the n-th action
    QJsonObject check;
};

struct Case {
    std::string name;
    std::string mirrors;
    Script script;
    std::vector<Check> checks;
};

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<Case> loadCases() {
    const QString root = QStringLiteral(BANDOMAT_SOURCE_DIR);
    const QJsonDocument doc =
        QJsonDocument::fromJson(readFile(root + QStringLiteral("/tests/ui/window_cases.json")));
    std::vector<Case> out;
    for (const QJsonValue& c : doc["cases"].toArray()) {
        Case k;
        k.name = c["name"].toString().toStdString();
        k.mirrors = c["mirrors"].toString().toStdString();
        QJsonArray actions;
        for (const QJsonValue& s : c["steps"].toArray()) {
            QJsonObject step = s.toObject();
            if (step.contains(QStringLiteral("check"))) {
                k.checks.push_back({static_cast<std::size_t>(actions.size()), step});
                continue;
            }
            if (step.contains(QStringLiteral("source"))) {
                step[QStringLiteral("bytes")] = QString::fromLatin1(
                    readFile(root + QLatin1Char('/') + step["source"].toString()).toBase64());
            }
            actions.append(step);
        }
        QString error;
        const std::optional<Script> script = scriptFromJson(
            QJsonDocument(QJsonObject{{"seed", "0"}, {"actions", actions}}).toJson(), &error);
        k.script = script.value_or(Script{});
        if (!script) {
            k.mirrors += " (no script: " + error.toStdString() + ")";
        }
        out.push_back(std::move(k));
    }
    return out;
}

// The case's name as a test's: letters and digits, words joined.
std::string testName(const std::string& name) {
    std::string out;
    bool upper = true;
    for (const char c : name) {
        const bool word =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (word) {
            out += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
        upper = !word;
    }
    return out;
}

// "min..max/step/large" into its ends.
bool rangeEnds(const std::string& range, int* min, int* max) {
    const std::size_t dots = range.find("..");
    if (dots == std::string::npos) {
        return false;
    }
    *min = std::stoi(range.substr(0, dots));
    *max = std::stoi(range.substr(dots + 2));
    return true;
}

void expectControl(const ScriptResult& r, const StepState& step, const QString& id,
                   const QJsonValue& expected) {
    std::size_t i = 0;
    while (i < r.controls.size() && r.controls[i].name != id.toStdString()) {
        ++i;
    }
    ASSERT_LT(i, r.controls.size()) << "no control " << id.toStdString();
    const ControlValue& v = step.values.at(i);
    const QJsonObject e =
        expected.isString() ? QJsonObject{{"text", expected}} : expected.toObject();
    if (e.contains(QStringLiteral("text"))) {
        EXPECT_EQ(v.text, e["text"].toString().toStdString()) << id.toStdString();
    }
    if (e.contains(QStringLiteral("shown"))) {
        EXPECT_EQ(v.shown, e["shown"].toBool()) << id.toStdString() << " shown";
    }
    if (e.contains(QStringLiteral("enabled"))) {
        EXPECT_EQ(v.enabled, e["enabled"].toBool()) << id.toStdString() << " enabled";
    }
    if (e.contains(QStringLiteral("min")) || e.contains(QStringLiteral("max"))) {
        int min = 0;
        int max = 0;
        ASSERT_TRUE(rangeEnds(v.range, &min, &max)) << id.toStdString() << " is no range";
        if (e.contains(QStringLiteral("min"))) {
            EXPECT_EQ(min, e["min"].toInt()) << id.toStdString() << " min";
        }
        if (e.contains(QStringLiteral("max"))) {
            EXPECT_EQ(max, e["max"].toInt()) << id.toStdString() << " max";
        }
    }
}

void expectStep(const ScriptResult& r, const Check& c) {
    ASSERT_LT(c.step, r.steps.size()) << "the script ended early";
    const StepState& step = r.steps[c.step];
    SCOPED_TRACE("after step " + std::to_string(c.step) + " (" + step.action + ")");
    const QJsonObject controls = c.check["check"].toObject();
    for (auto it = controls.begin(); it != controls.end(); ++it) {
        expectControl(r, step, it.key(), it.value());
    }
    if (c.check.contains(QStringLiteral("caption"))) {
        EXPECT_EQ(step.caption, c.check["caption"].toString().toStdString());
    }
    if (c.check.contains(QStringLiteral("quit"))) {
        EXPECT_EQ(step.quit, c.check["quit"].toBool());
    }
    if (c.check.contains(QStringLiteral("protocol"))) {
        std::vector<std::string> lines;
        for (const QJsonValue& line : c.check["protocol"].toArray()) {
            lines.push_back(line.toString().toStdString());
        }
        EXPECT_EQ(step.protocol, lines);
    }
    if (c.check.contains(QStringLiteral("boxes"))) {
        const QJsonArray boxes = c.check["boxes"].toArray();
        ASSERT_EQ(step.boxes.size(), static_cast<std::size_t>(boxes.size()));
        for (qsizetype b = 0; b < boxes.size(); ++b) {
            const MessageBox& box = step.boxes[static_cast<std::size_t>(b)];
            const QJsonObject e = boxes[b].toObject();
            for (const auto& [field, value] :
                 {std::pair{"title", &box.title}, std::pair{"text", &box.text},
                  std::pair{"informative", &box.informative}}) {
                if (e.contains(QLatin1String(field))) {
                    EXPECT_EQ(*value, e[QLatin1String(field)].toString().toStdString()) << field;
                }
            }
        }
    }
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class WindowCase : public ::testing::TestWithParam<Case> {};

TEST_P(WindowCase, PlaysAsTheWindowTestExpects) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.mirrors);
    ASSERT_FALSE(c.script.actions.empty() && c.checks.empty()) << "an empty case";
    QTemporaryDir folder;
    const ScriptResult r = playScript(c.script, folder.path());
    if (!r.steps.empty() && r.steps.back().quit) {
        // "beenden" left the application's exit pending, which every later event loop would
        // take at once; main's exec() takes it in the program, here an exec() of its own.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    ASSERT_EQ(r.steps.size(), c.script.actions.size() + 1) << "the script ended early";
    for (std::size_t i = 1; i < r.steps.size(); ++i) {
        EXPECT_FALSE(r.steps[i].skipped) << r.steps[i].action << ": " << r.steps[i].note;
        EXPECT_EQ(r.steps[i].note, "") << r.steps[i].action;
    }
    for (const Check& check : c.checks) {
        expectStep(r, check);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WindowCase, ::testing::ValuesIn(loadCases()),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             return testName(p.param.name);
                         });

} // namespace
} // namespace bandomat::testing

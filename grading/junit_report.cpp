// A class check or a comparison as a JUnit XML report.
#include "grading/junit_report.h"

#include "grading/result_words.h"
#include "grading/run_report.h"
#include "grading/submission_names.h"

namespace bandomat::grading {

namespace {

// The leading space lets calls be chained straight after a tag name. The value is escaped here, so
// callers pass raw text; the name goes in as it is and must already be valid XML.
std::string attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + xmlText(value) + "\"";
}

// Leaves the element open: the caller adds the testcases and the closing tag, and its counts must
// match what it adds.
std::string suiteHead(const std::string& name, std::size_t tests, std::size_t failures,
                      std::size_t errors, std::size_t skipped = 0) {
    return "  <testsuite" + attribute("name", name) + attribute("tests", std::to_string(tests)) +
           attribute("failures", std::to_string(failures)) +
           attribute("errors", std::to_string(errors)) +
           (skipped > 0 ? attribute("skipped", std::to_string(skipped)) : "") + ">\n";
}

// A file that was not checked: one skipped testcase, neither passed nor failed.
std::string notCheckedSuite(const std::string& path) {
    // The counts 1, 0, 0, 1 stand for one test, no failure, no error and one skipped. The caller
    // adds the one test to its own sum.
    return suiteHead(path, 1, 0, 0, 1) + "    <testcase" + attribute("classname", path) +
           attribute("name", "Datei prüfen") + ">\n      <skipped" +
           attribute("message", std::string(kNotChecked)) + "/>\n    </testcase>\n  </testsuite>\n";
}

std::string suitesHead(const char* name, std::size_t tests, std::size_t failures,
                       std::size_t skipped) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites" + attribute("name", name) +
           attribute("tests", std::to_string(tests)) +
           attribute("failures", std::to_string(failures)) +
           (skipped > 0 ? attribute("skipped", std::to_string(skipped)) : "") + ">\n";
}

// Reports the file as an error, not a failure, in a single testcase that stands in for the cases
// that could not run.
std::string unreadableSuite(const std::string& path, const std::string& error) {
    return suiteHead(path, 1, 0, 1) + "    <testcase" + attribute("classname", path) +
           attribute("name", "Datei lesen") + ">\n      <error" + attribute("message", error) +
           "/>\n    </testcase>\n  </testsuite>\n";
}

} // namespace

std::string xmlText(const std::string& text) {
    // Converting first means the loop below sees UTF-8, which the byte comparison for U+FFFE and
    // U+FFFF relies on.
    const std::string utf8 = utf8FileName(text);
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // Each input character is looked at once and the entities go to a separate string, so the
        // & of an inserted &lt; is not escaped again.
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // The cast matters where char is signed: the bytes of ä would be negative there and
            // count as control characters. Line feed and tab stay, a carriage return becomes ?.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
                out += '?';
            } else if (utf8.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < utf8.size() &&
                       (utf8[i + 2] == '\xBE' || utf8[i + 2] == '\xBF')) {
                out += '?'; // U+FFFE and U+FFFF, no characters of XML either
                // With the loop's own step this passes all three bytes, so the character gives one
                // ?. Others that begin with the same two bytes, such as U+FFFD (EF BF BD), are
                // copied unchanged.
                i += 2;
            } else {
                out += c;
            }
        }
    }
    return out;
}

// The suites are built first and the head is put before them at the end, because its sums are
// known only after the loop. The flags are tested in order: checked, then readable, and only then
// are the cases read.
std::string checkJunit(const ClassCheck& check) {
    std::string suites;
    std::size_t tests = 0;
    std::size_t failures = 0;
    for (const FileOutcome& f : check.files) {
        if (!f.checked) {
            suites += notCheckedSuite(f.path);
            ++tests;
            continue;
        }
        if (!f.readable) {
            suites += unreadableSuite(f.path, f.error);
            ++tests;
            continue;
        }
        // Unsigned subtraction, so passedCount() must not exceed the number of cases: five cases
        // with three passed give two failures.
        const std::size_t failed = f.cases.size() - static_cast<std::size_t>(f.passedCount());
        tests += f.cases.size();
        failures += failed;
        suites += suiteHead(f.path, f.cases.size(), failed, 0);
        for (std::size_t i = 0; i < f.cases.size(); ++i) {
            // Results and cases are paired by index, so f.cases must be in the order of
            // check.cases and no longer than it.
            const TestCase& testCase = check.cases[i];
            const CaseOutcome& c = f.cases[i];
            suites += "    <testcase" + attribute("classname", f.path) +
                      attribute("name", "Fall " + std::to_string(i + 1) + ": " + testCase.text());
            if (c.passed) {
                // A passed case closes its own tag; only a failed one gets a body and a separate
                // end tag.
                suites += "/>\n";
                continue;
            }
            // The message is escaped inside attribute, the body by one xmlText call around the
            // joined text. Escaping a part beforehand would turn < into &amp;lt;. The line feeds
            // survive xmlText and keep the three statements on lines of their own.
            suites += ">\n      <failure" + attribute("message", failureReason(testCase, c)) + ">" +
                      xmlText("erwartet: " + expectedText(testCase) +
                              "\nerhalten: " + actualText(testCase, c) +
                              "\nEnde: " + endDescription(c.run, c.maxSteps) + ", nach " +
                              stepsText(c.run.steps)) +
                      "</failure>\n    </testcase>\n";
        }
        suites += "  </testsuite>\n";
    }
    return suitesHead("bandomat-cli check", tests, failures, check.notCheckedCount()) + suites +
           "</testsuites>\n";
}

std::string compareJunit(const ModelComparison& comparison) {
    std::string suites;
    std::size_t tests = 0;
    std::size_t failures = 0;
    for (const MachineComparison& m : comparison.machines) {
        if (!m.checked) {
            suites += notCheckedSuite(m.path);
            ++tests;
            continue;
        }
        if (!m.readable) {
            suites += unreadableSuite(m.path, m.error);
            ++tests;
            continue;
        }
        // Agreement is judged by the empty list, not by comparing m.agreed with m.compared. The
        // whole machine counts as one test, however many words were compared.
        if (m.counterexamples.empty()) {
            ++tests;
            suites += suiteHead(m.path, 1, 0, 0) + "    <testcase" +
                      attribute("classname", m.path) +
                      attribute("name", std::to_string(m.compared) + " Wörter wie das Muster") +
                      "/>\n  </testsuite>\n";
            continue;
        }
        // Tests and failures grow by the same number, since only counterexamples become testcases:
        // three of them add 3 to both, and the agreed words appear just in the message.
        tests += m.counterexamples.size();
        failures += m.counterexamples.size();
        suites += suiteHead(m.path, m.counterexamples.size(), m.counterexamples.size(), 0);
        for (std::size_t i = 0; i < m.counterexamples.size(); ++i) {
            const Counterexample& c = m.counterexamples[i];
            // Only the position makes the first one the shortest, so the list must come with the
            // shortest word in front.
            const std::string name =
                (i == 0 ? "kürzestes Gegenbeispiel: " : "Gegenbeispiel: ") + c.word;
            // The message repeats the machine's overall score in each testcase, such as "3 von 4
            // Wörtern übereinstimmend"; what differs between them is the name and the body. As the
            // step limit, endDescription gets the run's own step count, where checkJunit passes
            // the limit of the case.
            suites +=
                "    <testcase" + attribute("classname", m.path) + attribute("name", name) +
                ">\n      <failure" +
                attribute("message", ofText(m.agreed, m.compared) + " Wörtern übereinstimmend") +
                ">" +
                xmlText("Muster: " + c.model.written + " (" +
                        endDescription(c.model.run, c.model.run.steps) +
                        ")\nMaschine: " + c.machine.written + " (" +
                        endDescription(c.machine.run, c.machine.run.steps) + ")") +
                "</failure>\n    </testcase>\n";
        }
        suites += "  </testsuite>\n";
    }
    // The skipped count comes from the comparison, while the loop has already counted those
    // machines as tests.
    return suitesHead("bandomat-cli compare", tests, failures, comparison.notCheckedCount()) +
           suites + "</testsuites>\n";
}

} // namespace bandomat::grading

// The JUnit reports: well-formed XML (read back with expat) with a testsuite per machine file, a
// testcase per case or counterexample and a failure for each that failed; texts escaped.
#include "grading/junit_report.h"

#include "files/cases_reader.h"
#include "grading/class_check.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace bandomat::grading {
namespace {

namespace fs = std::filesystem;

// The number of elements of each name, after checking the document is well-formed.
std::map<std::string, int> elementsOf(const std::string& xml) {
    std::map<std::string, int> counts;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &counts);
    XML_SetStartElementHandler(parser, [](void* data, const XML_Char* name, const XML_Char**) {
        ++(*static_cast<std::map<std::string, int>*>(data))[name];
    });
    const bool parsed =
        XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    EXPECT_TRUE(parsed) << xml;
    return counts;
}

TEST(Junit, ASuitePerFileACasePerCaseAFailurePerFailedCase) {
    const fs::path before = fs::current_path();
    fs::current_path(BANDOMAT_CLI_TEST_DIR "/class");
    const CasesResult cases = readCasesFile("faelle.txt");
    ASSERT_TRUE(cases.ok()) << cases.error;
    const ClassCheck check =
        checkClass(cases.cases, {"richtig.tur", "falsch.tur", "kaputt.tur", "endlos.tur"},
                   kDefaultMaxSteps, 2);
    fs::current_path(before);
    const std::string xml = checkJunit(check);
    const auto counts = elementsOf(xml);
    EXPECT_EQ(counts.at("testsuites"), 1);
    EXPECT_EQ(counts.at("testsuite"), 4);
    EXPECT_EQ(counts.at("testcase"), 5 + 5 + 1 + 5); // the unreadable file: one case
    EXPECT_EQ(counts.at("failure"), 1 + 5 + 4);
    EXPECT_EQ(counts.at("error"), 1);
    EXPECT_NE(xml.find("<testsuites name=\"bandomat-cli check\" tests=\"16\" failures=\"10\">"),
              std::string::npos);
    EXPECT_NE(xml.find("name=\"Fall 1: 1011 -&gt; 1100\""), std::string::npos);
}

TEST(Junit, TextsAreEscaped) {
    EXPECT_EQ(xmlText("a<b>&\"c'\x01\n"), "a&lt;b&gt;&amp;&quot;c&apos;?\n");
}

} // namespace
} // namespace bandomat::grading

// A class check or a comparison as a JUnit XML report, as GitLab, Jenkins and other
// autograders read it: one testsuite per machine file, one testcase per case (or per
// counterexample), a failed one with what was expected and what came inside its failure.
#pragma once

#include "grading/class_check.h"
#include "grading/model_compare.h"

#include <string>

namespace bandomat::grading {

std::string checkJunit(const ClassCheck& check);

// A machine that agrees everywhere has one passing testcase; otherwise each counterexample
// is a failing one.
std::string compareJunit(const ModelComparison& comparison);

// A text for XML: &, <, >, " and ' as entities, a character XML 1.0 cannot hold as ?, and a
// name that is no UTF-8 read as Windows-1252 (utf8FileName).
std::string xmlText(const std::string& text);

} // namespace bandomat::grading

// What a grading sheet takes of each machine file: the cases (or words) passed of all, and the
// feedback, the file's summary line with its first counterexample. A file not checked gives a
// result marked so (checked false), whose row the sheet leaves as it was.
#pragma once

#include "grading/class_check.h"
#include "grading/model_compare.h"
#include "grading/moodle_sheet.h"

#include <vector>

namespace bandomat::grading {

std::vector<PupilResult> pupilResults(const ClassCheck& check);
std::vector<PupilResult> pupilResults(const ModelComparison& comparison);

} // namespace bandomat::grading

// A class check as one JSON object: the cases, and for each file its results.
#pragma once

#include "grading/class_check.h"

#include <string>

namespace bandomat::grading {

std::string checkJson(const ClassCheck& check);

} // namespace bandomat::grading

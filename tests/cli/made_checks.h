// A class check made up for a report's test, without running anything: `files` machines m1.tur,
// m2.tur, ... on `cases` cases "1 -> 1", each case passed or failed (by a wrong halt) as
// `passes` says.
#pragma once

#include "grading/class_check.h"

#include <cstddef>
#include <functional>

namespace bandomat::testing {

grading::ClassCheck madeCheck(std::size_t cases, std::size_t files,
                              const std::function<bool(std::size_t file, std::size_t c)>& passes);

} // namespace bandomat::testing

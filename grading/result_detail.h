// What the checking window and the checking page show for a selected cell of the result: the
// file, the case with what was expected and what came, how the run ended and its protocol; for
// a comparison the counterexamples and the protocol of the shortest. German, as the window
// words it.
#pragma once

#include "grading/class_check.h"
#include "grading/model_compare.h"

#include <cstdint>
#include <string>

namespace bandomat::grading {

// The protocol is shown for at most this many steps.
inline constexpr std::int64_t kDetailProtocolSteps = 2000;

// A file of a check; `caseIndex` a case of it (0 on), or -1 for the file's summary line.
std::string checkDetail(const ClassCheck& check, std::size_t file, int caseIndex,
                        const std::string& shownPath);

// A machine of a comparison; with `protocol`, the protocol of its shortest counterexample.
std::string compareDetail(const ModelComparison& comparison, std::size_t machine, bool protocol,
                          const std::string& shownPath);

} // namespace bandomat::grading

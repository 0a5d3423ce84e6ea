// What the checking window and the checking page show for a selected cell of the result: the
// file, the case with what was expected and what came, how the run ended and its protocol; for
// a comparison the counterexamples and the protocol of the shortest. German, as the window
// words it.
#pragma once

#include "grading/class_check.h"
#include "grading/model_compare.h"

#include <cstdint>
#include <optional>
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

// The word a selected cell puts onto the Bandomat's tape ("Im Bandomat öffnen"): the cell's case,
// or on the file's own cell its first failed case, else its first case. Nothing for a file that
// was not checked or did not load, or a check without cases.
std::optional<std::string> bandomatWord(const ClassCheck& check, std::size_t file, int caseIndex);

// A machine of a comparison: its shortest counterexample, the empty word "_" when it has none.
// Nothing for a machine that was not compared or did not load.
std::optional<std::string> bandomatWord(const ModelComparison& comparison, std::size_t machine);

} // namespace bandomat::grading

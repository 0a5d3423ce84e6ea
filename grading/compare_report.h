// A comparison with a model solution as text for the terminal, and the case file of a model
// solution's results.
#pragma once

#include "grading/model_compare.h"

#include <string>

namespace bandomat::grading {

// The words compared, then one line per machine file ("ben.tur: 2047 von 2047 Wörtern"), and
// below each that disagrees its shortest counterexample and the further ones, each with what the
// model gives and what the machine gives and how each run ended.
std::string compareText(const ModelComparison& comparison, const std::string& modelPath);

// The same as one JSON object: the words compared and for each machine its counts and its
// counterexamples, each with the model's and the machine's run.
std::string compareJson(const ModelComparison& comparison, const std::string& modelPath);

// A case file of the model's results: "# aus MUSTER.tur, alle Wörter bis Länge N", then
// "WORT -> ERGEBNIS" or "WORT -> hält nicht" per word in shortlex order; a word on which the
// model ends with a Stop line or a tape end stands as a comment.
std::string casesText(const std::vector<std::vector<std::string>>& words,
                      const std::vector<WordRun>& runs, const std::string& modelPath,
                      int maxLength);

} // namespace bandomat::grading

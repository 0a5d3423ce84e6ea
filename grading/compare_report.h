// A comparison with a model solution as text for the terminal, and the case file of a model
// solution's results.
#pragma once

#include "grading/model_compare.h"

#include <string>

namespace bandomat::grading {

// What a run gave, as the model's or a machine's answer: the written part (and the head's field
// when the head is compared), or that it does not halt; with how it ended: "1100 (Haltezustand
// erreicht)", "1100, Kopf auf Feld 49 (Haltezustand erreicht)".
std::string answerText(const WordRun& run, std::int64_t maxSteps, bool head = false);

// A machine's line without its name: "2040 von 2047 Wörtern übereinstimmend; kürzestes
// Gegenbeispiel: 10", or why its file is not readable.
std::string comparisonSummary(const MachineComparison& machine);

// The words compared, then one line per machine file ("ben.tur: 2047 von 2047 Wörtern"), and
// below each that disagrees its shortest counterexample and the further ones, each with what the
// model gives and what the machine gives and how each run ended.
std::string compareText(const ModelComparison& comparison, const std::string& modelPath);

// The same as one JSON object: the words compared and for each machine its counts and its
// counterexamples, each with the model's and the machine's run.
std::string compareJson(const ModelComparison& comparison, const std::string& modelPath);

// The most words `bandomat-cli cases` writes when no length is given.
inline constexpr std::size_t kDefaultCaseWords = 1'000;

// The length `cases` writes the words up to when none is given: the largest with at most
// kDefaultCaseWords words.
int defaultCasesLength(std::size_t symbolCount);

// A case file of the model's results: "# aus MUSTER.tur, alle Wörter bis Länge N", then
// "WORT -> ERGEBNIS" or "WORT -> hält nicht" per word in shortlex order; a word on which the
// model ends with a Stop line or a tape end stands as a comment. When the length was not given
// (`lengthGiven` false) the first line says how to get more words.
std::string casesText(const std::vector<std::vector<std::string>>& words,
                      const std::vector<WordRun>& runs, const std::string& modelPath, int maxLength,
                      std::size_t symbolCount, bool lengthGiven = true);

} // namespace bandomat::grading

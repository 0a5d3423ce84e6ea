// How the command line tells what a run did: the end in German, the tape with the head marked,
// and the same as a JSON object.
#pragma once

#include "core/machine_run.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace bandomat::grading {

// How JSON output treats a text that is not UTF-8 (none should reach it): replaced, not thrown.
constexpr auto kReplaceBadUtf8 = nlohmann::ordered_json::error_handler_t::replace;

// One German sentence for the end of a run: "Haltezustand erreicht", the "Stop: " line as the
// protocol shows it, the tape end, the cycle or the step limit.
std::string endDescription(const RunEnding& result, std::int64_t maxSteps);

// "1 Schritt", "8 Schritten": a step count after "nach".
std::string stepsText(std::int64_t steps);

// The summary lines of `run` in text form: end, steps, state, head and the written tape.
std::string runSummary(const RunResult& result, std::int64_t maxSteps);

// The same fields as a JSON object (keys in a fixed order; no protocol).
nlohmann::ordered_json runJson(const RunResult& result, std::int64_t maxSteps);

// The same for a run of which only the written part of the tape and its first cell (-1 for an
// empty tape) were kept.
nlohmann::ordered_json runJson(const RunEnding& result, const std::string& written,
                               int firstWrittenCell, std::int64_t maxSteps);

} // namespace bandomat::grading

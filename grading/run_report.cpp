// How a run ended, as text and as JSON.
#include "grading/run_report.h"

#include "grading/written_part.h"

namespace bandomat::grading {

// The end of a run is put into words here, and the text summary and the JSON object both take
// their sentence from the same place, so the two outputs cannot differ in it. The longer JSON form
// does the work from an ending, the written text and its first cell; the shorter one derives those
// two from the full tape and hands them on. The step limit comes from the caller, since a run's
// result does not carry it in what is read here.
std::string endDescription(const RunEnding& result, std::int64_t maxSteps) {
    switch (result.end) {
    case EndOfRun::Halt:
        return "Haltezustand erreicht";
    case EndOfRun::Stop:
        return result.stopLine;
    case EndOfRun::TapeEnd:
        return result.tapeEndMove == Move::L
                   ? "Bandende erreicht: Der Kopf soll links über Feld 1 hinaus"
                   : "Bandende erreicht: Der Kopf soll rechts über Feld 400 hinaus";
    case EndOfRun::Cycle:
        // cycleStart counts steps from 1, so the configuration that recurs is the one before that
        // step: cycleStart 5 is worded "nach Schritt 4", while cycleStart 1 has no step before it
        // and becomes "zu Beginn".
        return "Die Maschine hält nie: Nach Schritt " + std::to_string(result.steps) +
               " stehen Zustand, Kopf und Band wieder wie " +
               (result.cycleStart == 1 ? std::string("zu Beginn")
                                       : "nach Schritt " + std::to_string(result.cycleStart - 1)) +
               " (Zyklus ab Schritt " + std::to_string(result.cycleStart) + ", Länge " +
               std::to_string(result.cycleLength) + ")";
    // Leaves the switch for the sentence below it, which also gives the function a return value
    // after the switch.
    case EndOfRun::StepLimit:
        break;
    }
    return "Schrittgrenze von " + std::to_string(maxSteps) +
           " Schritten erreicht, ohne dass die Maschine hält";
}

std::string stepsText(std::int64_t steps) {
    return steps == 1 ? std::string("1 Schritt") : std::to_string(steps) + " Schritten";
}

std::string runSummary(const RunResult& result, std::int64_t maxSteps) {
    std::string out;
    out += "Ende: " + endDescription(result, maxSteps) + "\n";
    out += "Schritte: " + std::to_string(result.steps) + "\n";
    out += "Zustand: " + std::to_string(result.state) + "\n";
    out += "Kopf: Feld " + std::to_string(result.head) + "\n";
    const int first = firstWrittenCell(result.tape);
    // The cell named is the leftmost of head and written part: with writing from 200 on, a head on
    // 198 gives 198 and a head on 205 gives 200. A blank tape has no first cell (negative), so the
    // head's own cell stands in.
    const int shownFrom = first < 0 || result.head < first ? result.head : first;
    out += "Band: " + writtenPartWithHead(result.tape, result.head) + " (ab Feld " +
           std::to_string(shownFrom) + ", [ ] = Kopf)\n";
    return out;
}

nlohmann::ordered_json runJson(const RunEnding& result, const std::string& written,
                               int firstWrittenCell, std::int64_t maxSteps) {
    nlohmann::ordered_json out;
    out["end"] = std::string(endOfRunName(result.end));
    out["message"] = endDescription(result, maxSteps);
    out["steps"] = result.steps;
    out["state"] = result.state;
    out["head"] = result.head;
    out["tape"] = written;
    // A blank tape gives JSON null, not -1, so the key is present in either case. The stop and
    // cycle keys further down exist only for their own kind of end.
    out["tape_first_cell"] =
        firstWrittenCell < 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(firstWrittenCell);
    out["max_steps"] = maxSteps;
    if (result.end == EndOfRun::Stop) {
        out["stop_line"] = result.stopLine;
    }
    if (result.end == EndOfRun::Cycle) {
        out["cycle_start"] = result.cycleStart;
        out["cycle_length"] = result.cycleLength;
    }
    return out;
}

nlohmann::ordered_json runJson(const RunResult& result, std::int64_t maxSteps) {
    return runJson(result, writtenPart(result.tape), firstWrittenCell(result.tape), maxSteps);
}

} // namespace bandomat::grading

/*
 * Turns a tape into the short text that reports show. Given a whole tape, the functions search for
 * the outermost non-empty cells; given a run's result, they use the bounds or cells already stored
 * in it. Single cells go through appendCell, so an empty one looks the same in each form. An index
 * of -1 stands for a tape without a written cell and must be handled before it is used as a
 * position.
 */
#include "grading/written_part.h"

namespace bandomat {

int firstWrittenCell(const std::array<std::string, kTapeCells>& tape) {
    for (int k = 0; k < kTapeCells; ++k) {
        if (!tape[k].empty()) {
            return k;
        }
    }
    return -1;
}

namespace {

int lastWrittenCell(const std::array<std::string, kTapeCells>& tape) {
    for (int k = kTapeCells - 1; k >= 0; --k) {
        if (!tape[k].empty()) {
            return k;
        }
    }
    return -1;
}

void appendCell(std::string& out, const std::string& cell) {
    out += cell.empty() ? std::string("_") : cell;
}

} // namespace

std::string writtenPart(const std::array<std::string, kTapeCells>& tape) {
    const int first = firstWrittenCell(tape);
    if (first < 0) {
        return "_";
    }
    std::string out;
    // With a first written cell found, a last one exists too and is not left of it, so the loop
    // runs at least once.
    for (int k = first; k <= lastWrittenCell(tape); ++k) {
        appendCell(out, tape[k]);
    }
    return out;
}

std::string writtenPart(const RunResult& run) {
    if (run.firstWrittenCell < 0) {
        return "_";
    }
    std::string out;
    for (int k = run.firstWrittenCell; k <= run.lastWrittenCell; ++k) {
        appendCell(out, run.tape[k]);
    }
    return out;
}

std::string writtenPart(const WordRunResult& run) {
    if (run.written.empty()) {
        return "_";
    }
    std::string out;
    for (const std::string& cell : run.written) {
        appendCell(out, cell);
    }
    return out;
}

std::string writtenPartWithHead(const std::array<std::string, kTapeCells>& tape, int head) {
    // Widens the bounds to reach the head. With "1" in cells 50 and 51 and the head on 53, last
    // becomes 53 and the result is "11_[_]". On an empty tape both bounds become the head: "[_]".
    int first = firstWrittenCell(tape);
    int last = lastWrittenCell(tape);
    if (first < 0 || head < first) {
        first = head;
    }
    if (last < 0 || head > last) {
        last = head;
    }
    std::string out;
    for (int k = first; k <= last; ++k) {
        if (k == head) {
            out += '[';
        }
        // A long run of empty cells, the head not among them, as its length.
        int empty = 0;
        // The count stops before the head, and at the head itself it is 0, so an opened bracket is
        // always closed below.
        while (k + empty <= last && k + empty != head && tape[k + empty].empty()) {
            ++empty;
        }
        if (empty >= kShortenedEmptyRun) {
            out += "…" + std::to_string(empty) + " leere Felder…";
            // One less than the run, since the loop's own ++k adds the last step.
            k += empty - 1;
            continue;
        }
        appendCell(out, tape[k]);
        if (k == head) {
            out += ']';
        }
    }
    return out;
}

} // namespace bandomat

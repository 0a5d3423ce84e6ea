// The read phase as a decision: its checks and the protocol lines they write.
#include "core/read_phase.h"

#include "core/numbers.h"
#include "core/step_texts.h"

#include <algorithm>

namespace bandomat {

namespace texts = step_texts;

namespace {

std::string joined(std::string_view text, std::string_view tail) {
    std::string line;
    line.reserve(text.size() + tail.size());
    line.append(text).append(tail);
    return line;
}

void stop(ReadOutcome& out, std::string_view line) {
    out.lines.emplace_back(line);
    out.fehler = true;
}

} // namespace

void ReadOutcome::keepInto(KeptAction& kept) const {
    if (print) {
        kept.Druckzeichen = *print;
    }
    if (move) {
        kept.Zugbefehl = *move;
    }
    if (newState) {
        kept.NeuerZustand = *newState;
    }
}

std::array<std::string, 4> stepOpeningLines(std::int64_t step, int state,
                                            const std::string& symbolRead) {
    return {std::string(), joined(texts::kStepNumber, numberText(step)),
            joined(texts::kState, numberText(state)), joined(texts::kSymbolRead, symbolRead)};
}

namespace {

// The checks of the read phase; their lines go after whatever `out` holds already.
void check(MachineAccess& machine, int state, int head, ReadOutcome& out) {
    const int j = symbolPosition(machine, machine.tape(head));
    if (j < 0) {
        stop(out, texts::kStopSymbol);
        return;
    }
    // The state always lies within 1 to M (at most 8); the clamp only keeps a row index that
    // could not exist out of the table.
    const int row = rowIndex(std::clamp(state, kMinStates, kMaxStates), j);
    out.highlightRow = row;

    const std::string print = machine.cell(Column::Print, row);
    if (symbolPosition(machine, print) < 0) {
        stop(out, texts::kStopPrint);
        return;
    }
    out.lines.push_back(joined(texts::kPrint, print));
    out.print = print;

    const std::string typed = machine.cell(Column::Move, row);
    const std::string move = upperCasedMove(typed);
    if (move != typed) {
        machine.setCell(Column::Move, row, move);
    }
    if (move == "S") {
        out.lines.emplace_back(texts::kHalt);
        out.move = Move::S;
        out.showStop = true;
        out.abbruch = true;
        out.newState = state; // the react phase keeps the state
        return;
    }
    if (move == "L") {
        out.lines.emplace_back(texts::kMoveLeft);
        out.move = Move::L;
    } else if (move == "R") {
        out.lines.emplace_back(texts::kMoveRight);
        out.move = Move::R;
    } else {
        stop(out, texts::kStopMove);
        out.abbruch = true;
        return;
    }

    const std::string next = machine.cell(Column::NextState, row);
    const double v = leadingNumber(next);
    if (isValidNextState(v, machine.stateCount())) {
        out.lines.push_back(joined(texts::kNextState, next));
        out.newState = v;
    } else {
        stop(out, texts::kStopNextState);
    }
}

} // namespace

ReadOutcome readPhase(MachineAccess& machine, int state, int head) {
    ReadOutcome out;
    out.lines.reserve(3);
    check(machine, state, head, out);
    return out;
}

ReadOutcome readPhase(MachineAccess& machine, int state, int head, std::int64_t step) {
    ReadOutcome out;
    out.lines.reserve(7);
    for (auto& line : stepOpeningLines(step, state, machine.tape(head))) {
        out.lines.push_back(std::move(line));
    }
    check(machine, state, head, out);
    return out;
}

} // namespace bandomat

// A machine's decisions, asked of the real phases once for each (state, text) pair.
#include "core/run_decisions.h"

#include "core/step_decision.h"

#include <stdexcept>

namespace bandomat::run_detail {

Decisions::Decisions(const Machine& start) : probe_(start) {
    texts_.reserve(8);
    for (int p = 0; p < start.symbolCount(); ++p) {
        intern(start.alphabet(p));
    }
    for (const std::string& text : start.tapeCells) {
        intern(text);
    }
    makeTable();
}

Decisions::Decisions(const Machine& table, const std::vector<std::string>& texts) : probe_(table) {
    texts_.reserve(8);
    for (int p = 0; p < table.symbolCount(); ++p) {
        intern(table.alphabet(p));
    }
    intern(std::string());
    for (const std::string& text : texts) {
        intern(text);
    }
    makeTable();
}

Decisions::Probe::Probe(const Machine& machine)
    : symbols_(machine.symbolCount()), states_(machine.stateCount()),
      alphabet_(machine.alphabetTexts) {
    cells_.reserve(static_cast<std::size_t>(kMaxStates * symbols_ * 4));
    for (int state = 1; state <= kMaxStates; ++state) {
        for (int position = 0; position < symbols_; ++position) {
            for (int column = 0; column < 4; ++column) {
                cells_.push_back(
                    machine.cell(static_cast<Column>(column), rowIndex(state, position)));
            }
        }
    }
}

std::string Decisions::Probe::cell(Column column, int row) const {
    const int state = row / kRowsPerState + 1;
    const int position = row % kRowsPerState;
    if (row < 0 || state > kMaxStates || position >= symbols_) {
        return std::string(); // a row no read phase reaches
    }
    return cells_[static_cast<std::size_t>(((state - 1) * symbols_ + position) * 4 +
                                           static_cast<int>(column))];
}

Code Decisions::code(const std::string& text) const {
    const std::optional<Code> found = find(text);
    if (!found) {
        throw std::logic_error("a tape text the run does not know: " + text);
    }
    return *found;
}

// A read phase of a fresh engine with the text under the head: the decisions do not depend on
// anything else a run changes. A successful read sets the whole kept action, so what was kept
// before cannot matter; a read that stops ends the run, so its partial kept action is never
// used.
void Decisions::decide(Decision& decision, int state, Code code) {
    probe_.underHead = &texts_[code];
    const StepDecision step = decideStep(probe_, state, kStartHead);
    decision.perform = step.action.perform;
    decision.switchButtons = step.action.switchButtons;
    decision.pass = step.ends ? Pass::Ends : Pass::Fast;
    if (step.action.perform) {
        decision.print = this->code(step.action.print);
        decision.newState = row(step.action.newState);
        decision.move = step.action.move;
    }
}

std::string Decisions::stopLine(int state, Code code) {
    probe_.underHead = &texts_[code];
    return decideStep(probe_, state, kStartHead).read.lines.back();
}

// A row of decisions per state, one a text, all yet to be asked.
void Decisions::makeTable() {
    stride_ = static_cast<int>(texts_.size());
    table_.resize(static_cast<std::size_t>(kMaxStates + 1) * texts_.size());
}

void Decisions::intern(const std::string& text) {
    if (find(text)) {
        return;
    }
    texts_.push_back(text);
    if (texts_.size() == kTextsInARow + 1) {
        for (std::size_t c = 0; c < texts_.size(); ++c) {
            codes_.emplace(texts_[c], static_cast<Code>(c));
        }
    } else if (texts_.size() > kTextsInARow) {
        codes_.emplace(text, static_cast<Code>(texts_.size() - 1));
    }
}

} // namespace bandomat::run_detail

// The decisions of one machine's table for a run without a window. The table cannot change
// during such a run, so the decision of a read phase depends only on the state and the text
// under the head: each (state, text) pair is asked of the real phases (decideStep) the first
// time a run meets it and kept in eight bytes. The tape's texts are numbered as small codes.
// Part of the run to the end (core/machine_run.h); callers use that header.
#pragma once

#include "core/kept_action.h"
#include "core/machine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace bandomat::run_detail {

using Code = std::uint16_t; // a tape text, numbered in the order the run first meets it

// A state as the fast run keeps it: the index of the state's first decision in the table,
// state * the number of texts, so that finding a decision is one addition.
struct StateRow {
    std::uint16_t offset = 0;
};

// Whether the fast loop may apply a decision itself.
enum class Pass : std::uint8_t {
    Fast,    // a step that goes on
    Unknown, // the real phases have not yet been asked
    Ends,    // Fehler or Abbruch: the loop test fails after this step
};

// What the real phases decided for one state and one text under the head, in eight bytes. Its
// first five members are those of a ReactAction (the new state as its row), so applyKeptAction
// applies it as it applies the window's.
struct Decision {
    Code print = 0;
    StateRow newState;
    Move move = Move::S;
    bool perform = false;       // the react phase prints, sets the state and moves the head
    bool switchButtons = false; // false only after a "Stop: " line (Fehler)
    Pass pass = Pass::Unknown;
};
static_assert(sizeof(Decision) == 8);

// The decisions of one machine's table, asked of the real phases the first time each
// (state, text) pair comes up, and the tape texts as codes.
class Decisions {
public:
    // Every text a run can meet is known before it starts: the symbols in use (every valid
    // print symbol is one of them) and what the start machine's tape holds.
    explicit Decisions(const Machine& start);
    // The same for runs on many tapes, each of the empty text and the given ones.
    Decisions(const Machine& table, const std::vector<std::string>& texts);

    Code code(const std::string& text) const;
    const std::string& text(Code code) const { return texts_[code]; }

    StateRow row(int state) const { return {static_cast<std::uint16_t>(state * stride_)}; }
    int state(StateRow row) const { return row.offset / stride_; }
    Decision* table() { return table_.data(); }

    // Asks the real phases for the pair; out of line, as it runs once for each pair a run meets.
    [[gnu::noinline]] void decide(Decision& decision, int state, Code code);

    // The "Stop: " line the read phase writes in `state` over `code`.
    std::string stopLine(int state, Code code);

    // A machine has a handful of texts, so they are looked for in a row; only a tape of many
    // different texts is looked up in a hash map.
    std::optional<Code> find(const std::string& text) const {
        if (texts_.size() <= kTextsInARow) {
            for (std::size_t c = 0; c < texts_.size(); ++c) {
                if (texts_[c] == text) {
                    return static_cast<Code>(c);
                }
            }
            return std::nullopt;
        }
        const auto found = codes_.find(text);
        return found == codes_.end() ? std::nullopt : std::optional<Code>(found->second);
    }

private:
    static constexpr std::size_t kTextsInARow = 16;

    void makeTable();
    void intern(const std::string& text);

    // The start machine's table as the read phase sees it, with the text under test under the
    // head; the read phase's upper-casing of a move cell is not kept (the next read upper-cases
    // it again alike). It keeps a copy of the alphabet and of the rows a read phase can reach
    // (every state, the positions in use: the symbol read is one of them), not the whole
    // machine, so that a class's many WordRuns stay small.
    class Probe final : public MachineAccess {
    public:
        explicit Probe(const Machine& machine);
        int symbolCount() const override { return symbols_; }
        int stateCount() const override { return states_; }
        std::string alphabet(int position) const override { return alphabet_.at(position); }
        std::string cell(Column column, int row) const override;
        void setCell(Column, int, const std::string&) override {}
        std::string tape(int) const override { return *underHead; }
        const std::string* underHead = nullptr;

    private:
        int symbols_;
        int states_;
        std::array<std::string, kAlphabetPositions> alphabet_;
        std::vector<std::string> cells_; // by state, position and column
    };

    Probe probe_;
    std::vector<std::string> texts_;
    std::unordered_map<std::string, Code> codes_;
    std::vector<Decision> table_; // row(state).offset + code
    int stride_ = 0;              // the number of texts
};

} // namespace bandomat::run_detail

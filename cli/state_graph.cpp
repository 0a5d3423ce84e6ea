// The nodes and edges of a state diagram, each rule judged by the read and react phases.
#include "cli/state_graph.h"

#include "core/numbers.h"
#include "core/step_decision.h"
#include "core/step_texts.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace bandomat {

namespace {

// A stop line of the protocol as a fault node shows it: without "Stop: " and trailing blanks.
std::string stopMessage(std::string_view line) {
    // For example "Stop: abc  " becomes "abc"; a line without the prefix only loses its trailing
    // blanks.
    constexpr std::string_view prefix = "Stop: ";
    if (line.substr(0, prefix.size()) == prefix) {
        line.remove_prefix(prefix.size());
    }
    while (!line.empty() && line.back() == ' ') {
        line.remove_suffix(1);
    }
    return std::string(line);
}

// Ties a stop line of the read phase to its node: judge finds the entry by stopLine, stateGraph
// finds it by kind.
struct FaultNode {
    NodeKind kind;
    const char* id;
    std::string_view stopLine;
};

// The order counts: entry i uses flag 1 + i of faultOrHaltUsed in stateGraph, and the fault nodes
// are appended in this order.
constexpr std::array<FaultNode, 3> kFaultNodes = {{
    {NodeKind::BadPrint, "fehler_druckzeichen", step_texts::kStopPrint},
    {NodeKind::BadMove, "fehler_zugbefehl", step_texts::kStopMove},
    {NodeKind::BadNextState, "fehler_zielzustand", step_texts::kStopNextState},
}};

// For example read "1", an empty print cell and move "R" give "1/_,R".
std::string ruleLabel(const std::string& read, const std::string& print, const std::string& move) {
    return shownText(read) + "/" + shownText(print) + "," + shownText(move);
}

// A rule judged by the read and react phases themselves: where it leads and its label.
struct JudgedRule {
    NodeKind leadsTo = NodeKind::State;
    int target = 0; // the next state for NodeKind::State
    std::string label;
};

// The machine as a read phase sees it with the symbol of alphabet position p under the head:
// the table as it is, the head's cell holding that symbol, and the move cell's upper-casing kept
// to itself. A higher position with the same text (which the read phase would prefer) is hidden,
// so that the read phase judges row p itself.
class ProbeAccess final : public MachineAccess {
public:
    // Keeps a reference to the machine, which must outlive the probe.
    ProbeAccess(const MachineAccess& machine, int state, int position)
        : machine_(machine), position_(position), read_(machine.alphabet(position)) {
        // A text that is neither the symbol read nor the row's print symbol, so hiding changes
        // no other check.
        const std::string print = machine.cell(Column::Print, rowIndex(state, position));
        // Three candidates against two texts to avoid always leave one: with "\x01" read and
        // "\x02" printed, "\x03" is taken.
        for (const char* candidate : {"\x01", "\x02", "\x03"}) {
            if (candidate != read_ && candidate != print) {
                hidden_ = candidate;
                break;
            }
        }
    }
    int symbolCount() const override { return machine_.symbolCount(); }
    int stateCount() const override { return machine_.stateCount(); }
    // If positions 1 and 3 both hold "1", the probe for position 1 shows another text at 3, so the
    // highest match is 1. The probe for position 3 leaves position 1 alone, as the higher match
    // wins anyway. The position's own text stays visible, so a rule that prints the symbol it
    // reads still finds it.
    std::string alphabet(int position) const override {
        std::string text = machine_.alphabet(position);
        if (position > position_ && text == read_) {
            return hidden_;
        }
        return text;
    }
    std::string cell(Column column, int row) const override { return machine_.cell(column, row); }
    // Dropping the write keeps the diagram from changing the machine, and it is why judge
    // upper-cases the move for the label itself.
    void setCell(Column, int, const std::string&) override {}
    // The same symbol stands in each cell, so the head position that judge passes has no effect on
    // what is read.
    std::string tape(int) const override { return read_; }

private:
    const MachineAccess& machine_;
    int position_;
    std::string read_;
    std::string hidden_;
};

JudgedRule judge(const MachineAccess& machine, int state, int position) {
    const int row = rowIndex(state, position);
    const std::string read = machine.alphabet(position);
    ProbeAccess probe(machine, state, position);
    const StepDecision step = decideStep(probe, state, kStartHead);
    const ReadOutcome& out = step.read;
    const std::string print = machine.cell(Column::Print, row);
    const std::string typedMove = machine.cell(Column::Move, row);
    JudgedRule rule;
    if (out.fehler) {
        const auto fault =
            std::find_if(kFaultNodes.begin(), kFaultNodes.end(),
                         [&](const FaultNode& f) { return f.stopLine == out.lines.back(); });
        rule.leadsTo = fault->kind;
    }
    const bool moveChecked =
        rule.leadsTo != NodeKind::BadPrint && rule.leadsTo != NodeKind::BadMove;
    rule.label = ruleLabel(read, print, moveChecked ? upperCasedMove(typedMove) : typedMove);
    if (rule.leadsTo == NodeKind::BadNextState) {
        rule.label += " nach " + shownText(machine.cell(Column::NextState, row));
    } else if (step.halts()) {
        rule.leadsTo = NodeKind::Halt;
    } else if (!step.stops()) {
        rule.target = step.action.newState;
    }
    return rule;
}

// The read column is left out, since it is filled for every row and says nothing about whether a
// rule was entered.
bool isEmptyRow(const MachineAccess& machine, int row) {
    return machine.cell(Column::Print, row).empty() && machine.cell(Column::Move, row).empty() &&
           machine.cell(Column::NextState, row).empty();
}

} // namespace

std::string stateNodeId(int state) {
    return "z" + std::to_string(state);
}

std::string shownText(const std::string& text) {
    if (text.empty()) {
        return "_";
    }
    std::string shown;
    shown.reserve(text.size());
    // Works on bytes, made unsigned so that those from 0x80 up do not compare as negative. "a\nb"
    // becomes "a?b", and the pair C2 85 becomes a single '?'. Other UTF-8 sequences pass through
    // byte by byte, among them C2 A7, whose second byte lies above 9F.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            shown += '?';
        } else if (byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            shown += '?'; // U+0080 to U+009F in UTF-8
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

// The pointer leads into the vector, so it is valid only until nodes is changed; the same holds
// for edge and its vector.
const StateGraphNode* StateGraph::node(const std::string& id) const {
    const auto found =
        std::find_if(nodes.begin(), nodes.end(), [&](const auto& n) { return n.id == id; });
    return found == nodes.end() ? nullptr : &*found;
}

const StateGraphEdge* StateGraph::edge(const std::string& from, const std::string& to) const {
    const auto found = std::find_if(edges.begin(), edges.end(),
                                    [&](const auto& e) { return e.from == from && e.to == to; });
    return found == edges.end() ? nullptr : &*found;
}

StateGraph stateGraph(const MachineAccess& machine) {
    const int symbols = std::clamp(machine.symbolCount(), kMinSymbols, kMaxSymbols);
    const int states = std::clamp(machine.stateCount(), kMinStates, kMaxStates);

    StateGraph graph;
    std::array<bool, kMaxStates + 1> shown{};
    shown[1] = true;
    std::array<bool, 4> faultOrHaltUsed{}; // Halt, BadPrint, BadMove, BadNextState

    // The states a run can reach from state 1 through the rules; an empty row of one of them
    // stops the run when its symbol is read, so it is drawn as that stop.
    std::array<bool, kMaxStates + 1> reachable{};
    reachable[1] = true;
    std::array<int, kMaxStates + 1> pending{1};
    for (int count = 1; count > 0;) {
        const int s = pending[--count];
        for (int p = 0; p < symbols; ++p) {
            if (isEmptyRow(machine, rowIndex(s, p))) {
                continue;
            }
            const JudgedRule judged = judge(machine, s, p);
            if (judged.leadsTo == NodeKind::State && !reachable[judged.target]) {
                reachable[judged.target] = true;
                pending[count++] = judged.target;
            }
        }
    }

    for (int s = 1; s <= states; ++s) {
        for (int p = 0; p < symbols; ++p) {
            const int row = rowIndex(s, p);
            if (isEmptyRow(machine, row) && !reachable[s]) {
                continue;
            }
            const JudgedRule judged = judge(machine, s, p);
            shown[s] = true;
            std::string to;
            if (judged.leadsTo == NodeKind::State) {
                shown[judged.target] = true;
                to = stateNodeId(judged.target);
            } else if (judged.leadsTo == NodeKind::Halt) {
                faultOrHaltUsed[0] = true;
                to = "halt";
            } else {
                const auto fault =
                    std::find_if(kFaultNodes.begin(), kFaultNodes.end(),
                                 [&](const FaultNode& f) { return f.kind == judged.leadsTo; });
                faultOrHaltUsed[1 + (fault - kFaultNodes.begin())] = true;
                to = fault->id;
            }
            const std::string from = stateNodeId(s);
            auto edge = std::find_if(graph.edges.begin(), graph.edges.end(),
                                     [&](const auto& e) { return e.from == from && e.to == to; });
            if (edge == graph.edges.end()) {
                graph.edges.push_back({from, to, judged.leadsTo, {}});
                edge = graph.edges.end() - 1;
            }
            edge->rules.push_back({p, judged.leadsTo, judged.label});
        }
    }

    for (int s = 1; s <= states; ++s) {
        if (shown[s]) {
            graph.nodes.push_back({NodeKind::State, s, s == 1, stateNodeId(s), std::to_string(s)});
        }
    }
    if (faultOrHaltUsed[0]) {
        graph.nodes.push_back({NodeKind::Halt, 0, false, "halt", "Halt"});
    }
    for (std::size_t f = 0; f < kFaultNodes.size(); ++f) {
        if (faultOrHaltUsed[1 + f]) {
            graph.nodes.push_back({kFaultNodes[f].kind, 0, false, kFaultNodes[f].id,
                                   stopMessage(kFaultNodes[f].stopLine)});
        }
    }
    return graph;
}

} // namespace bandomat

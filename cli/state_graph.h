// The state diagram of a machine as nodes and edges, before any drawing: which states appear,
// which rules lead where and which rules could not run. Each rule row of a state in use (1 to
// M) and a symbol in use (0 to N - 1) whose print, move or next-state cell holds anything is a
// rule; the read phase itself judges it (readPhase with the row's symbol under the head):
// - a "Stop: " line leads to its fault node: the print symbol not in the alphabet (BadPrint),
//   the move not L, R or S after upper-casing (BadMove), the next state no state (BadNextState);
// - S halts: the rule leads to the node Halt;
// - otherwise it leads to the next state as the react phase would enter it (rounded, halves to
//   even).
// A row whose three cells are all empty is no rule: in a state a run can reach from state 1 it
// is drawn as the stop it leads to, elsewhere not at all. A state is a node when it
// has a rule, when a rule leads to it, and always for state 1, where every run starts.
#pragma once

#include "core/machine.h"

#include <string>
#include <vector>

namespace bandomat {

enum class NodeKind {
    State,        // a state of the machine, 1 to M
    Halt,         // where halting rules lead: the machine stops there, in its state
    BadPrint,     // the print symbol is not in the alphabet
    BadMove,      // the move is not L, R or S
    BadNextState, // the next state is not a state of the machine
};

struct StateGraphNode {
    NodeKind kind = NodeKind::State;
    int state = 0;      // the state number for NodeKind::State, else 0
    bool start = false; // state 1
    std::string id;     // unique and plain: "z1" ... "z8", "halt", "fehler_druck", ...
    std::string label;  // what the node shows: the state number, "Halt" or the stop message
};

struct StateGraphRule {
    int position = 0; // the alphabet position read, 0 to N - 1
    NodeKind leadsTo = NodeKind::State;
    std::string label; // read/print,move, e.g. "1/0,R"; a bad next state adds " nach 3"
};

// All rules from one node to another, in the order of their alphabet positions.
struct StateGraphEdge {
    std::string from; // node ids
    std::string to;
    NodeKind kind = NodeKind::State; // the kind of the node the edge leads to
    std::vector<StateGraphRule> rules;
};

struct StateGraph {
    std::vector<StateGraphNode> nodes; // states by number, then halt, then the fault nodes
    std::vector<StateGraphEdge> edges; // by source state, then by the first rule's position

    const StateGraphNode* node(const std::string& id) const;
    const StateGraphEdge* edge(const std::string& from, const std::string& to) const;
};

// The node id of state s: "z" and the number.
std::string stateNodeId(int state);

// A cell text as a label shows it: "_" for the empty text; control characters (which a quoted
// field of a machine file can hold, line ends among them) become '?'.
std::string shownText(const std::string& text);

// The diagram of the machine's rules as the step would use them now.
StateGraph stateGraph(const MachineAccess& machine);

} // namespace bandomat

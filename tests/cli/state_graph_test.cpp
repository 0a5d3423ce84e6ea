// The state diagram's model: which nodes and edges small machines give, each rule judged by the
// read phase.
#include "cli/state_graph.h"

#include "tests/support/rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace bandomat {
namespace {

using test_support::setRule;

// The graph in one line: the node ids (a start mark as "*"), then each edge with its rules'
// labels: "*z1 z2 halt | z1>z2 1/1,R+0/0,R | z2>halt _/_,S".
std::string summary(const StateGraph& graph) {
    // Nodes, edges and rules are written in the order the graph holds them, so comparing the line
    // also tests the order. Edges come in the order of the rows that first need them.
    std::string s;
    for (const auto& n : graph.nodes) {
        // The std::string around the mark is needed: the operand before it is a plain character
        // pointer, and two of those cannot be added.
        s += (s.empty() ? "" : " ") + std::string(n.start ? "*" : "") + n.id;
    }
    for (const auto& e : graph.edges) {
        s += " | " + e.from + ">" + e.to + " ";
        for (std::size_t i = 0; i < e.rules.size(); ++i) {
            s += (i == 0 ? "" : "+") + e.rules[i].label;
        }
    }
    return s;
}

// Alphabet positions with N = 3: 0 the blank, 1 "1", 2 "0".
constexpr int kBlank = 0;
constexpr int kOne = 1;
// The digit 0 sits at position 2, so a machine with two symbols has the blank and "1" but no "0".
constexpr int kZero = 2;

// A machine is described by its size and a function that fills its table; the table starts empty,
// so a case sets just the cells it is about.
struct GraphCase {
    const char* name;
    int symbols;
    int states;
    std::function<void(Machine&)> rules;
    const char* expected;
};

TEST(StateGraph, SmallMachines) {
    // In a label "_" stands for an empty cell. An empty print cell is valid and an empty move is
    // not, so an empty row of a reached state leads to fehler_zugbefehl. Empty rows of an
    // unreached state are left out, as the case with state 3 shows. S leads to halt without a look
    // at the next state, even if that is 7 in a machine with one state.
    const GraphCase cases[] = {
        {"empty table: state 1 alone", 3, 1, [](Machine&) {},
         "*z1 fehler_zugbefehl | z1>fehler_zugbefehl _/_,_+1/_,_+0/_,_"},
        {"halting rule leads to Halt", 3, 1,
         [](Machine& m) { setRule(m, 1, kBlank, "1", "S", "7"); },
         "*z1 halt fehler_zugbefehl | z1>halt _/1,S | z1>fehler_zugbefehl 1/_,_+0/_,_"},
        {"lower-case moves count as upper-case", 3, 2,
         [](Machine& m) {
             setRule(m, 1, kOne, "1", "r", "2");
             setRule(m, 2, kBlank, "", "s");
         },
         "*z1 z2 halt fehler_zugbefehl | z1>fehler_zugbefehl _/_,_+0/_,_ | z1>z2 1/1,R | z2>halt "
         "_/_,S | "
         "z2>fehler_zugbefehl 1/_,_+0/_,_"},
        {"rules of one pair on one edge, by alphabet position", 3, 1,
         [](Machine& m) {
             // Set in the opposite order to the one expected, so the label order must come from
             // the alphabet.
             setRule(m, 1, kZero, "1", "R", "1");
             setRule(m, 1, kOne, "0", "R", "1");
         },
         "*z1 fehler_zugbefehl | z1>fehler_zugbefehl _/_,_ | z1>z1 1/0,R+0/1,R"},
        {"invalid moves", 3, 1,
         [](Machine& m) {
             // The move " L" is wrong because of its leading blank: cells are not trimmed, and the
             // label shows the blank.
             setRule(m, 1, kOne, "1", "x", "1");
             setRule(m, 1, kZero, "0", "", "1");
             setRule(m, 1, kBlank, "", " L", "1");
         },
         "*z1 fehler_zugbefehl | z1>fehler_zugbefehl _/_, L+1/1,x+0/0,_"},
        {"print symbols outside the alphabet, checked before the move", 3, 1,
         [](Machine& m) {
             // The first print symbol is the letter O, not the digit. The second rule has a bad
             // print symbol and a bad move, and ends at fehler_druckzeichen because printing is
             // judged first.
             setRule(m, 1, kOne, "O", "R", "1");
             setRule(m, 1, kZero, "2", "x", "1");
         },
         "*z1 fehler_druckzeichen fehler_zugbefehl | z1>fehler_zugbefehl _/_,_ | "
         "z1>fehler_druckzeichen 1/O,R+0/2,x"},
        {"next states out of range or naming no state", 2, 2,
         [](Machine& m) {
             // With two states, 3 is too high and 0.5 rounds to 0, which is too low; abc and the
             // empty cell hold no number. Labels on these edges add the cell's text after "nach",
             // since the node does not tell which state was meant.
             setRule(m, 1, kBlank, "", "R", "3");
             setRule(m, 1, kOne, "1", "L", "0.5");
             setRule(m, 2, kBlank, "1", "R", "abc");
             setRule(m, 2, kOne, "1", "R", "");
         },
         "*z1 z2 fehler_zielzustand | z1>fehler_zielzustand _/_,R nach 3+1/1,L nach 0.5 | "
         "z2>fehler_zielzustand _/1,R nach abc+1/1,R nach _"},
        {"next state rounded halves to even, leading number only", 2, 3,
         [](Machine& m) {
             // 1.5 and 2.5 both become 2; rounding halves up would send the second rule to state
             // 3. From 3x the leading 3 is taken.
             setRule(m, 1, kBlank, "", "R", "1.5");
             setRule(m, 1, kOne, "1", "R", "2.5");
             setRule(m, 2, kBlank, "", "L", "3x");
         },
         "*z1 z2 z3 fehler_zugbefehl | z1>z2 _/_,R+1/1,R | z2>z3 _/_,L | z2>fehler_zugbefehl 1/_,_ "
         "| "
         "z3>fehler_zugbefehl _/_,_+1/_,_"},
        {"state 3 without rules, not reached, is left out; the empty rows of the reached ones stop",
         3, 3, [](Machine& m) { setRule(m, 1, kOne, "1", "R", "2"); },
         "*z1 z2 fehler_zugbefehl | z1>fehler_zugbefehl _/_,_+0/_,_ | z1>z2 1/1,R | "
         "z2>fehler_zugbefehl _/_,_+1/_,_+0/_,_"},
        {"a state with rules is drawn though unreached", 3, 3,
         [](Machine& m) { setRule(m, 3, kOne, "1", "L", "3"); },
         "*z1 z3 fehler_zugbefehl | z1>fehler_zugbefehl _/_,_+1/_,_+0/_,_ | z3>z3 1/1,L"},
        {"rows of symbols and states not in use are no rules", 2, 1,
         [](Machine& m) {
             // Position 2 lies outside two symbols and state 2 outside one state, so neither rule
             // may add a node or an edge.
             setRule(m, 1, kZero, "0", "R", "1");
             setRule(m, 2, kBlank, "1", "S");
         },
         "*z1 fehler_zugbefehl | z1>fehler_zugbefehl _/_,_+1/_,_"},
        {"the read column is not consulted", 3, 1,
         [](Machine& m) {
             // The label still reads 1, so the symbol read comes from the row's position and not
             // from this cell.
             m.setCell(Column::Read, rowIndex(1, kOne), "x");
             setRule(m, 1, kOne, "1", "S");
         },
         "*z1 halt fehler_zugbefehl | z1>fehler_zugbefehl _/_,_+0/_,_ | z1>halt 1/1,S"},
        {"a symbol that appears twice: each row judged as it stands", 3, 1,
         [](Machine& m) {
             // Rows 1 and 2 now both read "1" but are not merged: one moves on to z1, the other
             // stops at the bad move.
             m.alphabetTexts[kZero] = "1";
             setRule(m, 1, kOne, "1", "R", "1");
             setRule(m, 1, kZero, "1", "x", "1");
         },
         "*z1 fehler_zugbefehl | z1>fehler_zugbefehl _/_,_+1/1,x | z1>z1 1/1,R"},
        {"control characters shown as ?, other text as it is", 3, 1,
         [](Machine& m) {
             // The line end turns into one question mark. In the second text the first two bytes
             // are a single control character in UTF-8 and also give one mark, while the ä after
             // them stays.
             setRule(m, 1, kOne, "a\nb", "R", "1");
             setRule(m, 1, kZero, "\xc2\x81\xc3\xa4", "L", "1");
         },
         "*z1 fehler_druckzeichen fehler_zugbefehl | z1>fehler_zugbefehl _/_,_ | "
         "z1>fehler_druckzeichen 1/a?b,R+0/?\xc3\xa4,L"},
    };
    for (const auto& c : cases) {
        Machine m;
        m.symbols = c.symbols;
        // The size is set before the rules run, and each case gets a machine of its own, so no
        // cell is carried over.
        m.states = c.states;
        c.rules(m);
        EXPECT_EQ(summary(stateGraph(m)), c.expected) << c.name;
    }
}

// One small machine reaches each of the six kinds of node. State 1 halts on the blank, prints a
// letter O on "1" and has a bad move on "0"; state 2 names state 9 of 2. No rule leads to state 2,
// but it is drawn because it has a rule itself.
TEST(StateGraph, NodesSayWhatTheyAre) {
    Machine m;
    m.states = 2;
    setRule(m, 1, kBlank, "", "S");
    setRule(m, 1, kOne, "O", "R", "1");
    setRule(m, 1, kZero, "0", "x");
    setRule(m, 2, kBlank, "", "R", "9");
    const StateGraph g = stateGraph(m);
    const struct {
        const char* id;
        NodeKind kind;
        const char* label;
    } expected[] = {
        {"z1", NodeKind::State, "1"},
        {"z2", NodeKind::State, "2"},
        {"halt", NodeKind::Halt, "Halt"},
        {"fehler_druckzeichen", NodeKind::BadPrint,
         "Das zu druckende Zeichen geh\xc3\xb6rt nicht zum Alphabet!"},
        {"fehler_zugbefehl", NodeKind::BadMove, "Zugbefehl nicht korrekt!"},
        {"fehler_zielzustand", NodeKind::BadNextState, "Der Zielzustand existiert nicht!"},
    };
    // Fatal, because the loop indexes both lists by the same number.
    ASSERT_EQ(g.nodes.size(), std::size(expected));
    for (std::size_t i = 0; i < g.nodes.size(); ++i) {
        EXPECT_EQ(g.nodes[i].id, expected[i].id);
        EXPECT_EQ(g.nodes[i].kind, expected[i].kind) << expected[i].id;
        EXPECT_EQ(g.nodes[i].label, expected[i].label);
        EXPECT_EQ(g.nodes[i].start, i == 0) << expected[i].id;
    }
    // edge gives a null pointer for a pair without an edge, so this must hold before the next line
    // follows it.
    ASSERT_NE(g.edge("z2", "fehler_zielzustand"), nullptr);
    // An edge carries the kind of the node it leads to, not of the one it leaves.
    EXPECT_EQ(g.edge("z2", "fehler_zielzustand")->kind, NodeKind::BadNextState);
    EXPECT_EQ(g.edge("z1", "halt")->kind, NodeKind::Halt);
}

} // namespace
} // namespace bandomat

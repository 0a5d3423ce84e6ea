// The example machines, built with the rule helper and saved through files/.
#include "tools/example_machines.h"

#include "core/machine.h"
#include "files/machine_conversion.h"
#include "tests/support/rules.h"

#include <stdexcept>
#include <string_view>

namespace bandomat {
namespace {

// A machine file as the window saves a machine built in it: the count displays in the number
// form, the start-up alphabet, the alphabet texts in the read column of every row, the rules
// given and the input word on the tape from cell 50.
class Builder {
public:
    // The symbol count includes the blank: 3 means blank, 1 and 0, and 4 adds the 2. It also
    // limits the search in position().
    Builder(int symbols, int states) {
        m_.symbols = symbols;
        m_.states = states;
    }

    // The rule of `state` for the symbol `read` ("" the blank), as the picker fills it in.
    Builder& rule(int state, std::string_view read, const std::string& print,
                  const std::string& move, const std::string& next = "") {
        // Only `read` is checked, because it has to become a row number. The other texts are
        // passed on as given, which stopPrintSymbol and stopNextState need for their O and their
        // state 3.
        test_support::setRule(m_, state, position(read), print, move, next);
        return *this;
    }

    // The input word from cell 50 on, one character a cell, '_' for the blank.
    Builder& word(std::string_view cells) {
        // The word 1011 fills cells 50 to 53. A word too long for the tape throws in at() instead
        // of writing past its end.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            m_.tapeCells.at(kStartHead + i) = cells[i] == '_' ? "" : std::string(1, cells[i]);
        }
        return *this;
    }

    // Returns by value, so the result outlives the temporary Builder that a chain of calls starts
    // from.
    MachineFile done() const { return machineFileOf(m_); }

private:
    // Finds a symbol's row by its text: blank is 0, 1 is 1, 0 is 2 and 2 is 3. Texts beyond the
    // symbol count are not searched, so a rule for 2 in a machine with 3 symbols throws.
    int position(std::string_view symbol) const {
        for (int p = 0; p < m_.symbols; ++p) {
            if (m_.alphabetTexts[p] == symbol) {
                return p;
            }
        }
        throw std::logic_error("example rule for a symbol outside the alphabet");
    }

    Machine m_; // the start-up alphabet, its texts in the read column
};

// The protocol lines that end a run, written out as a learner reads them: the head lines of
// the last step, then what follows them.
std::vector<std::string> lastStep(int step, int state, std::string_view read,
                                  std::vector<std::string> rest) {
    // `state` is the state in which the step began. A blank that was read leaves the third line
    // ending in the space after the colon.
    std::vector<std::string> lines = {"Schritt Nr. " + std::to_string(step),
                                      "Aktueller Zustand:  " + std::to_string(state),
                                      "Gelesenes Zeichen: " + std::string(read)};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

// A halting rule that prints `print`.
std::vector<std::string> halting(std::string_view print) {
    return {"Druckbefehl: " + std::string(print), "Maschine geht in den Haltezustand! "};
}

// A moving rule that prints `print`, moves "L" or "R" and names `next` as the next state.
std::vector<std::string> moving(std::string_view print, std::string_view move,
                                std::string_view next) {
    // Whatever is not L is written as a move to the right, so a halting S belongs in halting() and
    // not here.
    return {"Druckbefehl: " + std::string(print),
            move == "L" ? "Zugbefehl: links. " : "Zugbefehl: rechts. ",
            "Neuer Zustand: " + std::string(next)};
}

// State 1 walks right over 1011 and turns at the blank in cell 54 with step 5. State 2 carries
// leftwards: cells 53 and 52 change from 1 to 0, then the 0 in cell 51 becomes 1 and the machine
// halts there with step 8.
ExampleMachine binaryPlusOne() {
    ExampleMachine e;
    e.fileName = "binaer_plus_eins.tur";
    e.title = "Binärzahl um 1 erhöhen";
    e.summary = "läuft ans Ende der Binärzahl und zählt von rechts her 1 dazu (1011 wird 1100)";
    // The last rule takes a carry out of the front: with 111, state 2 reaches the blank in cell 49
    // and writes a 1, which gives 1000.
    e.machine = Builder(3, 2)
                    .rule(1, "1", "1", "R", "1")
                    .rule(1, "0", "0", "R", "1")
                    .rule(1, "", "", "L", "2")
                    .rule(2, "1", "0", "L", "2")
                    .rule(2, "0", "1", "S")
                    .rule(2, "", "1", "S")
                    .word("1011")
                    .done();
    // The result starts in cell 50 here; resultFirstCell is set only in the examples whose result
    // starts elsewhere.
    e.resultCells = "1100";
    e.resultHead = 51;
    e.resultState = 2;
    e.resultSteps = 8;
    e.lastLines = lastStep(8, 2, "0", halting("1"));
    return e;
}

// Turning the separating 0 into a 1 joins the numbers but leaves one 1 too many, so state 3 takes
// the last one away. It needs no rule for a blank: state 2 starts right behind the 1 just written,
// so the cell before the final blank holds a 1.
ExampleMachine unaryAddition() {
    ExampleMachine e;
    e.fileName = "unaere_addition.tur";
    e.title = "Unäre Addition";
    e.summary = "addiert zwei Unärzahlen, die durch eine 0 getrennt sind (111 0 11 wird 11111)";
    e.machine = Builder(3, 3)
                    .rule(1, "1", "1", "R", "1")
                    .rule(1, "0", "1", "R", "2")
                    .rule(2, "1", "1", "R", "2")
                    .rule(2, "", "", "L", "3")
                    .rule(3, "1", "", "S")
                    .word("111011")
                    .done();
    e.resultCells = "11111";
    e.resultHead = 55;
    e.resultState = 3;
    e.resultSteps = 8;
    e.lastLines = lastStep(8, 3, "1", halting(""));
    return e;
}

// State 2 crosses the rest of the number and the gap, state 3 crosses the copy so far and appends
// a 1, and states 4 and 5 go the same way back to the 0. State 1 halts when it meets the gap
// instead of a 1.
ExampleMachine unaryCopy() {
    ExampleMachine e;
    e.fileName = "unaer_kopieren.tur";
    e.title = "Unärzahl kopieren";
    e.summary = "schreibt eine Kopie der Unärzahl hinter eine Lücke; die 0 merkt sich die "
                "Eins, die gerade kopiert wird (111 wird 111 111)";
    e.machine = Builder(3, 5)
                    .rule(1, "1", "0", "R", "2")
                    .rule(1, "", "", "S")
                    .rule(2, "1", "1", "R", "2")
                    .rule(2, "", "", "R", "3")
                    .rule(3, "1", "1", "R", "3")
                    .rule(3, "", "1", "L", "4")
                    .rule(4, "1", "1", "L", "4")
                    .rule(4, "", "", "L", "5")
                    .rule(5, "1", "1", "L", "5")
                    .rule(5, "0", "1", "R", "1")
                    .word("111")
                    .done();
    e.resultCells = "111_111";
    e.resultHead = 53;
    e.resultState = 1;
    // A round takes 9 steps for this word whichever 1 is copied, since a shorter rest is made up
    // by a longer copy. Three rounds make 27, and step 28 halts on the gap in cell 53.
    e.resultSteps = 28;
    e.lastLines = lastStep(28, 1, "", halting(""));
    return e;
}

// The state is the memory: 1 stands for an even count of 1s so far and 2 for an odd one. For 1101
// the states run 1, 2, 1, 1, 2, so the blank in cell 54 receives a 1. An empty word gets a 0 at
// once.
ExampleMachine parity() {
    ExampleMachine e;
    e.fileName = "paritaet.tur";
    e.title = "Paritätsprüfung";
    e.summary = "schreibt hinter das Binärwort eine 1, wenn es ungerade viele Einsen hat, "
                "sonst eine 0, und hält auf diesem Feld";
    e.machine = Builder(3, 2)
                    .rule(1, "1", "1", "R", "2")
                    .rule(1, "0", "0", "R", "1")
                    .rule(1, "", "0", "S")
                    .rule(2, "1", "1", "R", "1")
                    .rule(2, "0", "0", "R", "2")
                    .rule(2, "", "1", "S")
                    .word("1101")
                    .done();
    e.resultCells = "11011";
    e.resultHead = 54;
    e.resultState = 2;
    e.resultSteps = 5;
    e.lastLines = lastStep(5, 2, "", halting("1"));
    return e;
}

// One state is enough because a digit's replacement depends on that digit alone. Step 6 halts on
// the blank in cell 55, so the head ends behind the result.
ExampleMachine invert() {
    ExampleMachine e;
    e.fileName = "binaer_invertieren.tur";
    e.title = "Binärwort invertieren";
    e.summary = "macht aus jeder 1 eine 0 und aus jeder 0 eine 1 (10110 wird 01001)";
    e.machine = Builder(3, 1)
                    .rule(1, "1", "0", "R", "1")
                    .rule(1, "0", "1", "R", "1")
                    .rule(1, "", "", "S")
                    .word("10110")
                    .done();
    e.resultCells = "01001";
    e.resultHead = 55;
    e.resultState = 1;
    e.resultSteps = 6;
    e.lastLines = lastStep(6, 1, "", halting(""));
    return e;
}

// Two symbols leave only blank and 1, and no word is given. The 1s appear in cells 50, 51, 49 and
// 48 in that order; step 6 then reads the 1 in cell 49 in state 2 and halts.
ExampleMachine busyBeaver2() {
    ExampleMachine e;
    e.fileName = "biber_2.tur";
    e.title = "Fleißiger Biber mit 2 Zuständen";
    e.summary = "schreibt auf das leere Band so viele Einsen, wie 2 Zustände es können: 4 in "
                "6 Schritten";
    e.machine = Builder(2, 2)
                    .rule(1, "", "1", "R", "2")
                    .rule(1, "1", "1", "L", "2")
                    .rule(2, "", "1", "L", "1")
                    .rule(2, "1", "1", "S")
                    .done();
    e.resultFirstCell = 48;
    e.resultCells = "1111";
    e.resultHead = 49;
    e.resultState = 2;
    e.resultSteps = 6;
    e.lastLines = lastStep(6, 2, "1", halting("1"));
    return e;
}

// State 2 steps over a blank and state 3 fills the gap on its way back: cell 51 stays empty in
// step 2 and gets its 1 in step 4. At the end cells 49 to 54 are full.
ExampleMachine busyBeaver3() {
    ExampleMachine e;
    e.fileName = "biber_3.tur";
    e.title = "Fleißiger Biber mit 3 Zuständen";
    e.summary = "schreibt auf das leere Band so viele Einsen, wie 3 Zustände es können: 6 in "
                "14 Schritten";
    e.machine = Builder(2, 3)
                    .rule(1, "", "1", "R", "2")
                    .rule(1, "1", "1", "S")
                    .rule(2, "", "", "R", "3")
                    .rule(2, "1", "1", "R", "2")
                    .rule(3, "", "1", "L", "3")
                    .rule(3, "1", "1", "L", "1")
                    .done();
    e.resultFirstCell = 49;
    e.resultCells = "111111";
    e.resultHead = 51;
    e.resultState = 1;
    e.resultSteps = 14;
    e.lastLines = lastStep(14, 1, "1", halting("1"));
    return e;
}

// In a palindrome of odd length state 1 takes the middle symbol, so state 4 or 5 finds nothing to
// compare and prints 1; one of even length ends in state 1 on a blank, as does the empty word. For
// 10, state 5 meets a 0 where a 1 is needed, and state 7 prints 0.
ExampleMachine palindrome() {
    ExampleMachine e;
    e.fileName = "palindrom.tur";
    e.title = "Palindrom prüfen";
    e.summary = "prüft, ob ein Wort aus 0 und 1 vorwärts und rückwärts gleich ist: löscht "
                "das erste und das letzte Zeichen, solange sie gleich sind, und lässt am Ende "
                "nur eine 1 (ja) oder eine 0 (nein) unter dem Kopf stehen";
    // State 1 takes the first symbol away and remembers it in state 2 (a 0) or 3 (a 1), which
    // run to the word's end; 4 and 5 compare the last symbol with it; 6 runs back to the
    // start; 7 clears the rest of a word that is no palindrome.
    e.machine = Builder(3, 7)
                    .rule(1, "", "1", "S")
                    .rule(1, "0", "", "R", "2")
                    .rule(1, "1", "", "R", "3")
                    .rule(2, "0", "0", "R", "2")
                    .rule(2, "1", "1", "R", "2")
                    .rule(2, "", "", "L", "4")
                    .rule(3, "0", "0", "R", "3")
                    .rule(3, "1", "1", "R", "3")
                    .rule(3, "", "", "L", "5")
                    .rule(4, "0", "", "L", "6")
                    .rule(4, "1", "", "L", "7")
                    .rule(4, "", "1", "S")
                    .rule(5, "1", "", "L", "6")
                    .rule(5, "0", "", "L", "7")
                    .rule(5, "", "1", "S")
                    .rule(6, "0", "0", "L", "6")
                    .rule(6, "1", "1", "L", "6")
                    .rule(6, "", "", "R", "1")
                    .rule(7, "0", "", "L", "7")
                    .rule(7, "1", "", "L", "7")
                    .rule(7, "", "0", "S")
                    .word("10101")
                    .done();
    e.resultFirstCell = 52;
    e.resultCells = "1";
    e.resultHead = 52;
    e.resultState = 5;
    // The rounds take 11, 7 and 3 steps as the word shrinks from 5 symbols to 3 and to 1.
    e.resultSteps = 21;
    e.lastLines = lastStep(21, 5, "", halting("1"));
    return e;
}

// After taking a 0, state 3 must find a 1 at the end; a 0 or a blank there means no. For 001 the
// second 0 has no partner, so state 3 finds a blank and prints 0. A 1 in front sends state 6 to
// clear the rest.
ExampleMachine zerosThenOnes() {
    ExampleMachine e;
    e.fileName = "null_n_eins_n.tur";
    e.title = "Erkenner für 0ⁿ1ⁿ";
    e.summary = "prüft, ob das Wort aus n Nullen gefolgt von ebenso vielen Einsen besteht: "
                "löscht vorn eine 0 und hinten eine 1, solange es geht, und lässt am Ende nur "
                "eine 1 (ja) oder eine 0 (nein) unter dem Kopf stehen";
    // State 1 takes a 0 away at the front, 2 runs to the end, 3 takes a 1 away there, 4 runs
    // back; 5 (leftwards) and 6 (rightwards) clear the rest of a word that does not fit.
    e.machine = Builder(3, 6)
                    .rule(1, "", "1", "S")
                    .rule(1, "0", "", "R", "2")
                    .rule(1, "1", "", "R", "6")
                    .rule(2, "0", "0", "R", "2")
                    .rule(2, "1", "1", "R", "2")
                    .rule(2, "", "", "L", "3")
                    .rule(3, "1", "", "L", "4")
                    .rule(3, "0", "", "L", "5")
                    .rule(3, "", "0", "S")
                    .rule(4, "0", "0", "L", "4")
                    .rule(4, "1", "1", "L", "4")
                    .rule(4, "", "", "R", "1")
                    .rule(5, "0", "", "L", "5")
                    .rule(5, "1", "", "L", "5")
                    .rule(5, "", "0", "S")
                    .rule(6, "0", "", "R", "6")
                    .rule(6, "1", "", "R", "6")
                    .rule(6, "", "0", "S")
                    .word("000111")
                    .done();
    e.resultFirstCell = 53;
    e.resultCells = "1";
    e.resultHead = 53;
    e.resultState = 1;
    // A round over m symbols takes 2m + 1 steps: 13, 9 and 5 for 6, 4 and 2 symbols. Step 28 then
    // prints the 1 in cell 53.
    e.resultSteps = 28;
    e.lastLines = lastStep(28, 1, "", halting("1"));
    return e;
}

// Counting down borrows: state 2 turns 0s into 1s on its way left until it finds a 1 to lower. A
// right number of 0 has no such 1 and is all 1s when state 2 reaches the 2, which is why state 5
// has a rule for 1 and none for 0.
ExampleMachine binarySum() {
    ExampleMachine e;
    e.fileName = "binaer_summe.tur";
    e.title = "Summe zweier Binärzahlen";
    e.summary = "addiert zwei Binärzahlen, die durch eine 2 getrennt sind: zählt die rechte "
                "bis 0 herunter und die linke ebenso oft hoch, dann löscht sie die rechte "
                "(101 2 11 wird 1000)";
    // State 1 runs to the end, 2 takes 1 from the right number, 3 runs back to the 2, 4 adds
    // 1 to the left number; once the right number was 0, 5 clears it and 6 runs back to the
    // sum's last digit.
    e.machine = Builder(4, 6)
                    .rule(1, "0", "0", "R", "1")
                    .rule(1, "1", "1", "R", "1")
                    .rule(1, "2", "2", "R", "1")
                    .rule(1, "", "", "L", "2")
                    .rule(2, "0", "1", "L", "2")
                    .rule(2, "1", "0", "L", "3")
                    .rule(2, "2", "", "R", "5")
                    .rule(3, "0", "0", "L", "3")
                    .rule(3, "1", "1", "L", "3")
                    .rule(3, "2", "2", "L", "4")
                    .rule(4, "1", "0", "L", "4")
                    .rule(4, "0", "1", "R", "1")
                    .rule(4, "", "1", "R", "1")
                    .rule(5, "1", "", "R", "5")
                    .rule(5, "", "", "L", "6")
                    .rule(6, "", "", "L", "6")
                    .rule(6, "0", "0", "S")
                    .rule(6, "1", "1", "S")
                    .word("101211")
                    .done();
    // The left number runs 101, 110, 111, 1000. The last carry writes its 1 into cell 49, one
    // before the word.
    e.resultFirstCell = 49;
    e.resultCells = "1000";
    e.resultHead = 52;
    e.resultState = 6;
    e.resultSteps = 49;
    e.lastLines = lastStep(49, 6, "0", halting("0"));
    return e;
}

// State 1 meets a 2 only when no 1 is left; it turns that first 2 into a 1 itself and state 4 does
// the rest. The blanks on both sides of the number are turning points, so the cells next to it
// must be empty.
ExampleMachine unaryDoubling() {
    ExampleMachine e;
    e.fileName = "unaer_verdoppeln.tur";
    e.title = "Unärzahl verdoppeln";
    e.summary = "markiert jede 1 mit einer 0 und hängt für sie eine 2 an; zum Schluss werden "
                "alle 0 und 2 zu Einsen (111 wird 111111)";
    // State 1 marks the next 1 with a 0, 2 runs to the end and appends a 2, 3 runs back to
    // the marks; once no 1 is left, 4 turns the 2s and 5 the 0s into 1s, and 6 halts on the
    // first 1.
    e.machine = Builder(4, 6)
                    .rule(1, "1", "0", "R", "2")
                    .rule(1, "2", "1", "R", "4")
                    .rule(1, "", "", "S")
                    .rule(2, "1", "1", "R", "2")
                    .rule(2, "2", "2", "R", "2")
                    .rule(2, "", "2", "L", "3")
                    .rule(3, "1", "1", "L", "3")
                    .rule(3, "2", "2", "L", "3")
                    .rule(3, "0", "0", "R", "1")
                    .rule(4, "2", "1", "R", "4")
                    .rule(4, "", "", "L", "5")
                    .rule(5, "1", "1", "L", "5")
                    .rule(5, "0", "1", "L", "5")
                    .rule(5, "", "", "R", "6")
                    .rule(6, "1", "1", "S")
                    .word("111")
                    .done();
    e.resultCells = "111111";
    e.resultHead = 50;
    e.resultState = 6;
    // Marking and appending take 7 steps for each of the three 1s, 21 in all; turning everything
    // into 1s and going back to cell 50 takes the other 12.
    e.resultSteps = 33;
    e.lastLines = lastStep(33, 6, "1", halting("1"));
    return e;
}

// The last digit stays in cell 50 and the number grows to the left. An increment over t trailing
// 1s takes 2t + 2 steps: 0 to 1 needs 2, and 1 to 10 needs 4.
ExampleMachine endlessCounter() {
    ExampleMachine e;
    e.fileName = "endlos.tur";
    e.title = "Endloser Binärzähler";
    e.summary = "zählt die Binärzahl immer wieder um 1 hoch und hält nie: Der Lauf endet erst "
                "mit der Schaltfläche mit dem STOP-Schild";
    // State 1 adds 1 at the number's last digit (a carry goes on to the left), 2 runs back
    // to the last digit.
    e.machine = Builder(3, 2)
                    .rule(1, "1", "0", "L", "1")
                    .rule(1, "0", "1", "R", "2")
                    .rule(1, "", "1", "R", "2")
                    .rule(2, "0", "0", "R", "2")
                    .rule(2, "1", "1", "R", "2")
                    .rule(2, "", "", "L", "1")
                    .word("0")
                    .done();
    e.ending = ExampleMachine::Ending::NeverHalts;
    // After 100 steps the number is 27 and the head is back on its last digit.
    e.resultFirstCell = 46;
    e.resultCells = "11011";
    e.resultHead = 50;
    // This is the state after step 100, while the protocol lines name state 2, in which that step
    // began. In a halting example the two agree.
    e.resultState = 1;
    e.resultSteps = 100;
    e.lastLines = lastStep(100, 2, "", moving("", "L", "1"));
    return e;
}

// State 3 is entered only by the rule that erases a 1 and moves left. When it then finds a blank
// it prints 1 and halts, so the erased cell 41 separates the last 1, in cell 40, from the other
// twelve.
ExampleMachine busyBeaver4() {
    ExampleMachine e;
    e.fileName = "biber_4.tur";
    e.title = "Fleißiger Biber mit 4 Zuständen";
    e.summary = "schreibt auf das leere Band so viele Einsen, wie 4 Zustände es können: 13 in "
                "107 Schritten";
    e.machine = Builder(2, 4)
                    .rule(1, "", "1", "R", "2")
                    .rule(1, "1", "1", "L", "2")
                    .rule(2, "", "1", "L", "1")
                    .rule(2, "1", "", "L", "3")
                    .rule(3, "", "1", "S")
                    .rule(3, "1", "1", "L", "4")
                    .rule(4, "", "1", "R", "4")
                    .rule(4, "1", "", "R", "1")
                    .done();
    e.resultFirstCell = 40;
    e.resultCells = "1_111111111111";
    e.resultHead = 40;
    e.resultState = 3;
    e.resultSteps = 107;
    e.lastLines = lastStep(107, 3, "", halting("1"));
    return e;
}

// The 2 sits at position 3 of the alphabet texts, one beyond the three in use. Step 3 stops on
// cell 52 before a rule applies and still counts as a step.
ExampleMachine stopForeignSymbol() {
    ExampleMachine e;
    e.fileName = "stop_fremdes_zeichen.tur";
    e.title = "Stop: fremdes Zeichen auf dem Band";
    e.summary = "liest eine 2, die bei 3 Zeichen (leer, 1, 0) nicht zum Alphabet gehört";
    e.machine = Builder(3, 1)
                    .rule(1, "1", "1", "R", "1")
                    .rule(1, "0", "0", "R", "1")
                    .rule(1, "", "", "S")
                    .word("1021")
                    .done();
    e.resultCells = "1021";
    e.resultHead = 52;
    e.resultState = 1;
    e.resultSteps = 3;
    e.ending = ExampleMachine::Ending::Stops;
    e.lastLines = lastStep(3, 1, "2", {"Stop: Es gehört nicht zum erlaubten Alphabet!"});
    return e;
}

// Step 1 turns the 0 in cell 50 into 1. Step 2 stops at the O before anything is printed or moved,
// so cell 51 keeps its 1 and the tape reads 1110.
ExampleMachine stopPrintSymbol() {
    ExampleMachine e;
    e.fileName = "stop_druckzeichen.tur";
    e.title = "Stop: falsches Druckzeichen";
    e.summary = "soll invertieren, druckt für die 1 aber den Buchstaben O statt der Ziffer 0";
    e.machine = Builder(3, 1)
                    .rule(1, "1", "O", "R", "1")
                    .rule(1, "0", "1", "R", "1")
                    .rule(1, "", "", "S")
                    .word("0110")
                    .done();
    e.resultCells = "1110";
    e.resultHead = 51;
    e.resultState = 1;
    e.resultSteps = 2;
    e.ending = ExampleMachine::Ending::Stops;
    e.lastLines =
        lastStep(2, 1, "1", {"Stop: Das zu druckende Zeichen gehört nicht zum Alphabet! "});
    return e;
}

// The empty print text is the valid blank, so the protocol still has the print line; the run stops
// at the empty move, in cell 53 with step 4.
ExampleMachine stopMove() {
    ExampleMachine e;
    e.fileName = "stop_zugbefehl.tur";
    e.title = "Stop: vergessene Halteregel";
    e.summary = "läuft über das Wort, aber die Regel für das leere Feld ist leer geblieben";
    e.machine =
        Builder(3, 1).rule(1, "1", "1", "R", "1").rule(1, "0", "0", "R", "1").word("110").done();
    e.resultCells = "110";
    e.resultHead = 53;
    e.resultState = 1;
    e.resultSteps = 4;
    e.ending = ExampleMachine::Ending::Stops;
    e.lastLines = lastStep(4, 1, "", {"Druckbefehl: ", "Stop: Zugbefehl nicht korrekt!"});
    return e;
}

// Print and move of step 2 are accepted and noted before the next state is found to be beyond the
// 2 states. The head has not moved by then, so it stays on cell 51 although the protocol names a
// move to the right.
ExampleMachine stopNextState() {
    ExampleMachine e;
    e.fileName = "stop_zielzustand.tur";
    e.title = "Stop: Zielzustand fehlt";
    e.summary = "will in Zustand 3 wechseln, die Maschine hat aber nur 2 Zustände";
    e.machine = Builder(3, 2)
                    .rule(1, "1", "1", "R", "2")
                    .rule(1, "", "", "S")
                    .rule(2, "1", "1", "R", "3")
                    .rule(2, "", "", "S")
                    .word("111")
                    .done();
    e.resultCells = "111";
    e.resultHead = 51;
    e.resultState = 2;
    e.resultSteps = 2;
    e.ending = ExampleMachine::Ending::Stops;
    e.lastLines = lastStep(
        2, 2, "1",
        {"Druckbefehl: 1", "Zugbefehl: rechts. ", "Stop: Der Zielzustand existiert nicht! "});
    return e;
}

} // namespace

// Builds the examples afresh on a call: the halting ones first, then the endless one, then those
// that stop with a message. The example functions are local to this file, so a new one is reached
// only through an entry in this list.
std::vector<ExampleMachine> exampleMachines() {
    return {binaryPlusOne(),  unaryAddition(),     unaryCopy(),       parity(),
            invert(),         palindrome(),        zerosThenOnes(),   binarySum(),
            unaryDoubling(),  busyBeaver2(),       busyBeaver3(),     busyBeaver4(),
            endlessCounter(), stopForeignSymbol(), stopPrintSymbol(), stopMove(),
            stopNextState()};
}

} // namespace bandomat

// Opening and saving machine files from the window, with the boxes of a failure.
#include "ui/window/machine_file_io.h"

#include "files/machine_conversion.h"
#include "ui/window/frm_turing.h"

#include <QLineEdit>
#include <QScrollBar>

namespace bandomat {

namespace {

std::string textOf(const QLineEdit* box) {
    return box->text().toStdString();
}

void setTextOf(QLineEdit* box, const std::string& text) {
    box->setText(QString::fromStdString(text));
}

} // namespace

MachineFile machineFileFromWindow(const frmTuring& window) {
    MachineFile machine;
    machine.symbolCountText = textOf(window.txtAlphaAnz);
    machine.symbolCount = window.vscAlphaAnz->value();
    machine.stateCountText = textOf(window.txtAnzZu);
    machine.stateCount = window.vscAnzZu->value();
    for (int p = 0; p < kAlphabetPositions; ++p) {
        machine.alphabet[p] = textOf(window.txtAlphabet[p]);
    }
    takeRules(window, machine);
    for (int k = 0; k < kTapeCells; ++k) {
        machine.tape[k] = textOf(window.txtBand[k]);
    }
    return machine;
}

void applyMachineFile(frmTuring& window, const MachineFile& machine) {
    setTextOf(window.txtAlphaAnz, machine.symbolCountText);
    window.vscAlphaAnz->setValue(machine.symbolCount);
    setTextOf(window.txtAnzZu, machine.stateCountText);
    window.vscAnzZu->setValue(machine.stateCount);
    // The alphabet texts of the file are not taken: the window's alphabet stays.
    putRules(machine, window);
    for (int k = 0; k < kTapeCells; ++k) {
        setTextOf(window.txtBand[k], machine.tape[k]);
    }
}

bool fitsControls(const frmTuring& window, const MachineFile& machine) {
    return firstFieldTooLong(window, machine) < 0;
}

int firstFieldTooLong(const frmTuring& window, const MachineFile& machine) {
    // Every box of the window has the same limit; the tape cell 0 stands for all of them.
    const qsizetype limit = window.txtBand[0]->maxLength();
    const auto fits = [limit](const std::string& text) {
        // UTF-8 is never shorter than its UTF-16 length, so most texts need no conversion.
        return static_cast<qsizetype>(text.size()) <= limit ||
               QString::fromStdString(text).size() <= limit;
    };
    // Fields 0 and 2 are the count displays; 1 and 3, the counts, are numbers.
    if (!fits(machine.symbolCountText)) {
        return 0;
    }
    if (!fits(machine.stateCountText)) {
        return 2;
    }
    constexpr int kFirstRuleField = 4 + kAlphabetPositions; // the alphabet is not loaded
    for (int r = 0; r < kRuleRows; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (!fits(machine.rows[r][static_cast<int>(kFileColumnOrder[c])])) {
                return kFirstRuleField + 4 * r + c;
            }
        }
    }
    constexpr int kFirstTapeField = kFirstRuleField + 4 * kRuleRows;
    for (int k = 0; k < kTapeCells; ++k) {
        if (!fits(machine.tape[k])) {
            return kFirstTapeField + k;
        }
    }
    return -1;
}

} // namespace bandomat

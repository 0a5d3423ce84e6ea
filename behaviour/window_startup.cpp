// Start-up (Form_Load), the normal colours of the table (TabelleFaerben), clearing the tape, the
// way back to the start position and the random-digit strip.
#include "behaviour/window_behaviour.h"

#include "behaviour/twips.h"
#include "behaviour/window_design.h"
#include "core/tape_view.h"
#include "files/tape_word.h"

#include <array>
#include <cstdint>

namespace bandomat {

namespace {

constexpr Colour kTapeNormalBack = rgb(255, 255, 255);
constexpr Colour kTapeNormalText = rgb(0, 0, 0);
constexpr Colour kTapeHeadBack = rgb(185, 185, 155);
constexpr Colour kTapeHeadText = rgb(255, 255, 255);

// The normal looks of the four columns of a rule row.
constexpr Colour kActionBack = rgb(100, 100, 100); // print and move cells
constexpr Colour kActionText = rgb(220, 220, 220);
const CellLook kReadLook{rgb(160, 160, 160), rgb(255, 255, 255), std::nullopt, true, std::nullopt};
const CellLook kActionLook{kActionBack, kActionText, std::nullopt, std::nullopt, std::nullopt};
// Console colour 15 behind red, bold and centred.
const CellLook kNextStateLook{rgb(255, 255, 255), rgb(255, 50, 50), true, std::nullopt,
                              Align::Centre};

constexpr int kStripWidthViewUnits = 2400;
constexpr int kRandomDigits = 101;

constexpr ControlId tapeCell(int k) {
    return {Control::txtBand, k};
}

} // namespace

void WindowBehaviour::Form_Load(const std::function<void()>& makeTapeCells) {
    // The strip's width and the range of the scroll bar that slides it; the strip starts at
    // view 0 until the view is set on the home cell below.
    const ControlId strip{Control::picBand};
    const ControlId view{Control::hscBand};
    s_.resize(strip, kStripWidthViewUnits * kViewUnitTwips, s_.geometry(strip).height);
    s_.setRange(view, s_.minimum(view), kMaxViewValue);
    s_.setLeft(strip, 0 * kViewUnitTwips);

    // The tape: each new cell copies cell 0's design and stands right of its neighbour.
    if (makeTapeCells) {
        makeTapeCells();
    }

    // The head marker on the home cell, then the head picture after it: the marker's left
    // edge in strip units, taken as twips in Picture5.
    const ControlId marker{Control::shpKopf};
    s_.setLeft(marker, s_.geometry(tapeCell(kStartHead)).left);
    s_.setLeft({Control::picKopf}, s_.geometry(marker).left / kStripUnitTwips);

    // The view on the home cell; hscBand_Change moves the strip.
    s_.setValue(view, kStartViewValue);

    // The head on the home cell, in the head colours.
    Kopf = kStartHead;
    paintTapeCellHead(Kopf);

    // The picker's symbols take the alphabet's texts, and so does the read-symbol column of
    // every panel.
    for (int i = 0; i < kAlphabetPositions; ++i) {
        s_.setText({Control::lblWasDuSchreibe, i}, s_.text({Control::txtAlphabet, i}),
                   ControlSurface::TextSet::Always);
    }
    for (int j = 0; j < kStatePanels; ++j) {
        startStatePanel(j);
    }

    // State 1; the table in its normal colours; the state panels and the alphabet cells as
    // the two counts say (the state count's handler also narrows the current-state spinner);
    // the blank on every tape cell.
    Zustand = 1;
    TabelleFaerben();
    vscAnzZu_Change();
    vscAlphaAnz_Change();
    cmdBlank_Click();

    printRandomDigits();
}

void WindowBehaviour::startStatePanel(int k) {
    // The read column takes the alphabet's texts; the read, print and move cells turn bold.
    for (int i = 0; i < kRowsPerState; ++i) {
        const int n = kRowsPerState * k + i;
        s_.setText({Control::txtLese, n}, s_.text({Control::txtAlphabet, i}));
        s_.setBold({Control::txtLese, n}, true);
        s_.setBold({Control::txtGehe, n}, true);
        s_.setBold({Control::txtSchreibe, n}, true);
    }
}

void WindowBehaviour::TabelleFaerben() {
    // The rule rows of states 1 to 8; a view skips the cells that still wear their look.
    static const std::array<ArrayLook, 4> kLooks{{{Control::txtLese, kReadLook},
                                                  {Control::txtGehe, kActionLook},
                                                  {Control::txtSchreibe, kActionLook},
                                                  {Control::txtWechsel, kNextStateLook}}};
    s_.setLooks(0, kRuleRows, kLooks);
}

void WindowBehaviour::cmdBlank_Click() {
    const std::string blank = s_.text({Control::txtAlphabet, 0});
    for (int k = 0; k < kTapeCells; ++k) {
        s_.setText(tapeCell(k), blank);
    }
}

void WindowBehaviour::putTapeWord(const std::vector<std::string>& cells) {
    for (int k = 0; k < kTapeCells; ++k) {
        s_.setText(tapeCell(k), {});
    }
    for (std::size_t i = 0; i < cells.size() && i < static_cast<std::size_t>(kMaxWordCells); ++i) {
        s_.setText(tapeCell(kStartHead + static_cast<int>(i)), cells[i]);
    }
}

void WindowBehaviour::toStartPosition(TapeMarks marks) {
    s_.setValue({Control::hscBand}, kStartViewValue);
    if (marks == TapeMarks::Clear) {
        for (int k = 0; k < kTapeCells; ++k) {
            paintTapeCellNormal(k);
        }
        s_.setShown({Control::picStop}, false);
    }
    Kopf = kStartHead;
    Zustand = 1;
    if (KopfZeigen) {
        KopfZeigen(); // the view shows the home cell already: no scroll
    }
    s_.setValue({Control::vscStartZu}, 1);
}

void WindowBehaviour::paintTapeCellNormal(int k) {
    s_.setColours(tapeCell(k), kTapeNormalBack, kTapeNormalText);
}

void WindowBehaviour::paintTapeCellHead(int k) {
    s_.setColours(tapeCell(k), kTapeHeadBack, kTapeHeadText);
}

void WindowBehaviour::printRandomDigits() {
    const ControlId strip{Control::Picture5};
    s_.cls(strip);
    s_.print(strip, {});
    s_.print(strip, {});
    // Each digit prints as a number that continues the line: sign blank, digit, blank. The
    // line is written in place, a random bit a digit (every bit of a draw is fair).
    std::string digits(3 * kRandomDigits, ' ');
    std::uint32_t bits = 0;
    for (int i = 0; i < kRandomDigits; ++i) {
        if (i % 32 == 0) {
            bits = static_cast<std::uint32_t>(random_());
        }
        digits[3 * i + 1] = (bits & 1U) != 0 ? '1' : '0';
        bits >>= 1U;
    }
    s_.print(strip, digits, true);
}

} // namespace bandomat

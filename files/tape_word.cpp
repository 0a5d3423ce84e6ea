// An input word's cells, written onto the tape from cell 50.
#include "files/tape_word.h"

namespace bandomat {

namespace {

// The length of the UTF-8 sequence starting at text[i], or 0 when none starts there.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    // Through unsigned char, because where char is signed a byte from 0x80 up would be negative
    // and pass the ASCII test below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned lowest = 0; // the smallest code point of that length (no overlong forms)
    unsigned point = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        lowest = 0x80;
        point = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        lowest = 0x800;
        point = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        lowest = 0x10000;
        point = lead & 0x07u;
    } else {
        // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up starts no sequence.
        return 0;
    }
    // Has to come before the loop, which reads the following bytes without a bounds check.
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: C3 A4 starts with 0x03 and ends as 0x03 << 6 |
        // 0x24 = 0xE4, "ä".
        point = (point << 6) | (byte(i + k) & 0x3Fu);
    }
    // C0 80, for example, yields 0, below the 0x80 a two-byte form must reach; surrogates are
    // refused too.
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return 0;
    }
    return length;
}

} // namespace

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::optional<std::vector<std::string>> tapeWordCells(std::string_view word) {
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t length = sequenceLength(word, i);
        // Tested before a cell is added, so 351 characters pass and a 352nd refuses the whole
        // word; an empty word gives an empty list.
        if (length == 0 || cells.size() == static_cast<std::size_t>(kMaxWordCells)) {
            return std::nullopt;
        }
        const std::string_view character = word.substr(i, length);
        cells.emplace_back(character == "_" ? std::string_view() : character);
        i += length;
    }
    return cells;
}

void putTapeWord(Machine& machine, const std::vector<std::string>& cells) {
    for (std::string& cell : machine.tapeCells) {
        cell.clear();
    }
    // Bounded here too, since a caller may pass a longer list: index 350 lands on cell 400, the
    // last, and further entries are dropped.
    for (std::size_t i = 0; i < cells.size() && i < static_cast<std::size_t>(kMaxWordCells); ++i) {
        machine.tapeCells[kStartHead + i] = cells[i];
    }
}

} // namespace bandomat

// The protocol store: lines, text and memory.
#include "core/protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bandomat {
namespace {

// Lines as the step writes them, and lines that only look like them.
const std::vector<std::string> kLines = {
    "",
    "Schritt Nr. 1",
    "Schritt Nr. 32768",
    "Schritt Nr.",
    "Aktueller Zustand:  1",
    "Gelesenes Zeichen: ",
    "Gelesenes Zeichen: geh\xC3\xB6rt",
    "Druckbefehl: ",
    "Druckbefehl: 1",
    "Zugbefehl: links. ",
    "Zugbefehl: rechts. ",
    "Zugbefehl: rechts.",
    "Zugbefehl: rechts.  ",
    "Maschine geht in den Haltezustand! ",
    "Neuer Zustand: 2x",
    "Stop: Der Zielzustand existiert nicht! ",
    "Stop: Zugbefehl nicht korrekt!",
    "Stop: Das zu druckende Zeichen geh\xC3\xB6rt nicht zum Alphabet! ",
    "Stop: Es geh\xC3\xB6rt nicht zum erlaubten Alphabet!",
    "gehört",
    "   ",
    "trailing blanks   ",
    " Schritt Nr. 1",
    "Druckbefehl: 12345678901234",   // rest of 14 bytes: the longest short length
    "Druckbefehl: 123456789012345",  // 15: the length continues in a second byte
    "Druckbefehl: 1234567890123456", // 16
    std::string(142, 'x'),           // 15 + 127: one byte of remainder at its limit
    std::string(143, 'y'),           // 15 + 128: two bytes of remainder
    std::string("with\0nul", 8),
    "with\r\nline end",
};

std::vector<std::string> allLines(const Protocol& p) {
    std::vector<std::string> lines;
    p.forEachLine(0, p.lineCount(), [&lines](std::string_view l) { lines.emplace_back(l); });
    return lines;
}

TEST(Protocol, EveryLineComesBackAsAppended) {
    Protocol p;
    for (const auto& l : kLines) {
        p.append(l);
    }
    ASSERT_EQ(p.lineCount(), kLines.size());
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        EXPECT_EQ(p.line(i), kLines[i]) << "line " << i;
    }
    EXPECT_EQ(allLines(p), kLines);
}

TEST(Protocol, ManyLinesAcrossChunksAndMarks) {
    // Long enough to fill several storage chunks, with lines that straddle their borders and
    // one longer than a whole chunk.
    std::vector<std::string> expected;
    for (int round = 0; round < 3000; ++round) {
        for (const auto& l : kLines) {
            expected.push_back(l);
        }
        expected.push_back("Schritt Nr. " + std::to_string(round));
        if (round == 1500) {
            expected.push_back(std::string(200000, 'z') + "end");
        }
    }
    Protocol p;
    for (const auto& l : expected) {
        p.append(l);
    }
    ASSERT_EQ(p.lineCount(), expected.size());
    EXPECT_EQ(allLines(p), expected);
    for (std::size_t i = 0; i < expected.size(); i += 97) {
        ASSERT_EQ(p.line(i), expected[i]) << "line " << i;
    }
    EXPECT_EQ(p.line(expected.size() - 1), expected.back());
}

TEST(Protocol, ReadingFromAnyLineGoesOnInOrder) {
    Protocol p;
    for (const auto& l : kLines) {
        p.append(l);
    }
    const struct {
        std::size_t first, count, visited;
    } cases[] = {{0, 0, 0},
                 {0, 1, 1},
                 {5, 3, 3},
                 {kLines.size() - 2, 10, 2},
                 {kLines.size(), 1, 0},
                 {kLines.size() + 5, 1, 0}};
    for (const auto& c : cases) {
        std::vector<std::string> seen;
        p.forEachLine(c.first, c.count, [&seen](std::string_view l) { seen.emplace_back(l); });
        ASSERT_EQ(seen.size(), c.visited) << "from " << c.first;
        for (std::size_t k = 0; k < seen.size(); ++k) {
            EXPECT_EQ(seen[k], kLines[c.first + k]);
        }
    }
}

TEST(Protocol, LinePastTheEndIsEmpty) {
    Protocol p;
    EXPECT_EQ(p.line(0), "");
    p.append("Schritt Nr. 1");
    EXPECT_EQ(p.line(1), "");
    EXPECT_EQ(p.line(1000), "");
}

TEST(Protocol, TextSizeCountsALineFeedPerLine) {
    Protocol p;
    std::size_t size = 0;
    for (const auto& l : kLines) {
        p.append(l);
        size += l.size() + 1;
        ASSERT_EQ(p.textSize(), size);
    }
}

TEST(Protocol, ClearEmptiesAndGivesTheMemoryBack) {
    Protocol p;
    const std::size_t empty = p.memoryBytes();
    for (int i = 0; i < 20000; ++i) {
        p.append("Gelesenes Zeichen: " + std::to_string(i));
    }
    ASSERT_GT(p.memoryBytes(), empty);
    p.clear();
    EXPECT_EQ(p.lineCount(), 0u);
    EXPECT_EQ(p.textSize(), 0u);
    EXPECT_EQ(p.line(0), "");
    EXPECT_EQ(p.memoryBytes(), empty);
    p.append("gehört");
    p.append("");
    EXPECT_EQ(allLines(p), (std::vector<std::string>{"gehört", ""}));
}

void appendSteps(Protocol& p, int first, int count) {
    for (int s = first; s < first + count; ++s) {
        p.append("");
        p.append("Schritt Nr. " + std::to_string(s));
        p.append("Aktueller Zustand:  1");
        p.append("Gelesenes Zeichen: 1");
        p.append("Druckbefehl: 1");
        p.append("Zugbefehl: rechts. ");
        p.append("Neuer Zustand: 1");
    }
}

TEST(Protocol, MemoryGrowsInProportionToTheSteps) {
    Protocol p;
    const std::size_t empty = p.memoryBytes();
    appendSteps(p, 1, 200000);
    const std::size_t once = p.memoryBytes() - empty;
    appendSteps(p, 200001, 200000);
    const std::size_t twice = p.memoryBytes() - empty;
    // Equal steps take equal memory, up to the chunks that are only partly filled.
    const std::size_t slack = 4 * 64 * 1024;
    EXPECT_GE(twice + slack, 2 * once);
    EXPECT_LE(twice, 2 * once + slack);
}

TEST(Protocol, MemoryAccountsForWhatIsStored) {
    // Lines that no fixed beginning shortens: the store cannot hold them in less than their
    // bytes, so a memory figure below that would be a false one.
    Protocol p;
    std::size_t bytes = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string l(1000, static_cast<char>('a' + i % 26));
        p.append(l);
        bytes += l.size();
    }
    EXPECT_GE(p.memoryBytes(), bytes);
    EXPECT_EQ(p.line(1999), std::string(1000, static_cast<char>('a' + 1999 % 26)));
}

} // namespace
} // namespace bandomat

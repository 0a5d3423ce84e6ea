// The case file of a class check: what each line form gives, and each fault refused with its
// line number, nothing checked.
#include "files/cases_reader.h"

#include "tests/support/file_fixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace bandomat {
namespace {

TEST(CasesReader, ReadsEveryLineForm) {
    // Line ends are mixed on purpose, and the last line has none. A "\r" left in place would turn
    // the first expected result into "1100\r".
    const CasesResult r = parseCases("\xEF\xBB\xBF# Klasse 9b\r\n"
                                     "1011 -> 1100\r\n"
                                     "\r\n"
                                     "   _->1    # leeres Wort\n"
                                     "1_1 -> 1_1 max 500 kopf 52\n"
                                     "\t0 -> hält nicht max 20\n"
                                     "1 -> haelt nicht");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.cases.size(), 5u);

    EXPECT_EQ(r.cases[0].line, 2);
    EXPECT_EQ(r.cases[0].word, "1011");
    EXPECT_EQ(r.cases[0].cells, (std::vector<std::string>{"1", "0", "1", "1"}));
    EXPECT_EQ(r.cases[0].expected, "1100");
    EXPECT_FALSE(r.cases[0].maxSteps);
    EXPECT_FALSE(r.cases[0].head);

    EXPECT_EQ(r.cases[1].line, 4);
    // "_" is written for the blank, which is the empty string as a cell. The empty word is thus
    // one blank cell, not an empty list.
    EXPECT_EQ(r.cases[1].cells, (std::vector<std::string>{""}));
    EXPECT_EQ(r.cases[1].expected, "1");

    EXPECT_EQ(r.cases[2].cells, (std::vector<std::string>{"1", "", "1"}));
    EXPECT_EQ(r.cases[2].maxSteps, 500);
    EXPECT_EQ(r.cases[2].head, 52);
    // text() puts "kopf" before "max" whatever the order in the file, so it gives a normal form
    // and not the line as typed.
    EXPECT_EQ(r.cases[2].text(), "1_1 -> 1_1 kopf 52 max 500");

    EXPECT_TRUE(r.cases[3].mustNotHalt);
    EXPECT_EQ(r.cases[3].maxSteps, 20);
    EXPECT_EQ(r.cases[3].text(), "0 -> hält nicht max 20");
    // "haelt" is accepted for "hält", and without a "max".
    EXPECT_TRUE(r.cases[4].mustNotHalt);
    EXPECT_EQ(r.cases[4].line, 7);
}

// A byte order mark that is not at the file's start (two files joined) is invisible in an
// editor, so it separates like a blank instead of becoming part of a word.
TEST(CasesReader, TakesKopfAndMaxInAnyCaseOfLetters) {
    // The second line differs in its limit, 7 against 100, so the loop only asks that there is
    // one; text() then shows the keywords in small letters.
    const CasesResult r = parseCases("1 -> 10 Kopf 49 Max 100\n1 -> 10 KOPF 49 MAX 7\n");
    ASSERT_TRUE(r.ok()) << r.error;
    for (const TestCase& c : r.cases) {
        EXPECT_EQ(c.head, 49);
        EXPECT_TRUE(c.maxSteps.has_value());
    }
    EXPECT_EQ(r.cases[0].text(), "1 -> 10 kopf 49 max 100");
}

TEST(CasesReader, AByteOrderMarkInsideALineIsABlank) {
    // The literal is split after each mark because a hex escape takes in every hex digit that
    // follows: "\xBF10" in one piece would be a single escape, too large for a char.
    const CasesResult r = parseCases("1 -> 1\n\xEF\xBB\xBF"
                                     "10 ->\xEF\xBB\xBF"
                                     "11\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.cases.size(), 2u);
    EXPECT_EQ(r.cases[1].word, "10");
    EXPECT_EQ(r.cases[1].expected, "11");
}

TEST(CasesReader, ReadsWindows1252WhenTheFileIsNotUtf8) {
    // 0xFC and 0xE4 are "ü" and "ä" in Windows-1252 but no valid UTF-8 before these letters. Only
    // if the second is decoded as "ä" does the line read "hält nicht".
    const CasesResult r = parseCases("# f\xfcr die Klasse\n0 -> h\xe4lt nicht\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.cases.size(), 1u);
    EXPECT_TRUE(r.cases[0].mustNotHalt);
}

// `line` is 0 where the fault belongs to the whole file, such as one without a case.
struct Fault {
    std::string text;
    int line;
    std::string says; // a piece of the message
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Fault.
// Without it a failure would print the bytes of the struct.
void PrintTo(const Fault& f, std::ostream* out) {
    *out << '"' << f.text << '"';
}

class CasesFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(CasesFaults, AreRefusedWithTheirLine) {
    const CasesResult r = parseCases(GetParam().text);
    EXPECT_FALSE(r.ok());
    // One fault discards everything: in "1 -> 1\n1011 1100\n" the first line is good, yet no case
    // is handed over.
    EXPECT_TRUE(r.cases.empty());
    EXPECT_EQ(r.errorLine, GetParam().line);
    EXPECT_NE(r.error.find(GetParam().says), std::string::npos) << r.error;
}

// The text with the null character needs its length, 7 + 8 = 15 bytes; built from the bare
// literal, the string would end after 12, before the "\0". Repeated options are refused, so
// neither of two "max" values wins.
INSTANTIATE_TEST_SUITE_P(
    EachFault, CasesFaults,
    ::testing::Values(
        Fault{"1 -> 1\n1011 1100\n", 2, "Es fehlt „->“"},
        Fault{"# nur\n -> 1\n", 2, "fehlt das Wort"}, Fault{"1 0 -> 1\n", 1, "keine Leerzeichen"},
        Fault{"\n\n1 ->   # nichts\n", 3, "fehlt das Ergebnis"},
        Fault{"1 -> 1 max\n", 1, "„max“ braucht eine ganze Zahl"},
        Fault{"1 -> 1 max 0\n", 1, "„max“ braucht"}, Fault{"1 -> 1 max -5\n", 1, "„max“ braucht"},
        Fault{"1 -> 1 max 10 max 20\n", 1, "mehr als einmal"},
        Fault{"1 -> 1 kopf 401\n", 1, "Feldnummer von 1 bis 400"},
        Fault{"1 -> 1 kopf 0x10\n", 1, "Feldnummer"},
        Fault{"1 -> hält nicht kopf 50\n", 1, "passt nicht zu"},
        Fault{"1 -> 1 schnell\n", 1, "Unbekannte Angabe „schnell“"},
        Fault{"1 -> 1 -> 1\n", 1, "mehr als einmal"},
        Fault{"1 -> _1\n", 1, "beginnt oder endet mit „_“"},
        Fault{"1 -> 1\n1a -> 1\n", 2, "Das Wort „1a“ hat das Zeichen „a“"},
        Fault{"1 -> 1\n11 -> 1x\n", 2, "Das Ergebnis „1x“ hat das Zeichen „x“"},
        Fault{"1 -> 10_\n", 1, "beginnt oder endet"},
        Fault{std::string(352, '1') + " -> 1\n", 1, "zu lang"},
        Fault{std::string("1 -> 1\n2 -> \0x\n", 15), 2, "Nullzeichen"},
        Fault{"# nur Kommentare\n\n", 0, "keinen Fall"}, Fault{"", 0, "keinen Fall"}));

// A case file that cannot be read is refused at once with its reason in German, as a machine
// file would be: a FIFO must not hang the check.
TEST(CasesReader, AFileThatCannotBeReadIsRefusedWithItsReason) {
    const testing::TempFolder folder;
    const std::string fifo = folder.file("faelle.fifo");
    // Nobody opens the other end, so an ordinary blocking open for reading would wait for ever.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string loop = folder.file("schleife.txt");
    // A link to itself: following it can never reach a file, and the system gives up with ELOOP.
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    const std::string large = folder.file("gross.txt");
    // One byte over the limit of 64 x 1024 x 1024 = 67108864. The expected message spells out both
    // numbers, so a change of the constant has to be carried over there.
    testing::writeBytes(large, std::string(kMaxCasesFileBytes + 1, '#'));
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {folder.file("fehlt.txt"), "Die Datei „" + folder.file("fehlt.txt") + "“ gibt es nicht"},
        {folder.path(), "„" + folder.path() + "“ ist ein Ordner"},
        {fifo, "„" + fifo + "“ ist keine gewöhnliche Datei"},
        {loop, "Zu viele symbolische Verknüpfungen im Pfad"},
        {large,
         "Die Falldatei ist zu groß: 67108865 Bytes, erlaubt sind höchstens 67108864 (64 MB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const CasesResult r = readCasesFile(c.path);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.errorLine, 0);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        // The system's own English text, "No such file or directory", must not show through in the
        // German message.
        EXPECT_EQ(r.error.find("No such"), std::string::npos) << r.error;
    }
}

} // namespace
} // namespace bandomat

// Drawing the state diagram through Graphviz: the DOT output read back with cgraph, the SVG
// parsed as XML, the PNG and PDF signatures, and the TikZ picture of an example against its
// fixture file.
#include "cli/diagram.h"

#include "files/machine_conversion.h"
#include "files/tur_reader.h"
#include "tests/support/file_fixtures.h"

#include <expat.h>
#include <graphviz/cgraph.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace bandomat {
namespace {

// Turns example machines, and one built in memory, into a StateGraph, renders it and examines the
// resulting bytes. DOT and SVG go back through parsers, so escaping is judged by what a reader of
// the format receives; PNG and PDF are checked by their markers and TikZ as plain text. The
// awkward graph passes through DOT, SVG and TikZ because each has its own escaping rules. Helpers
// record a failure and still return a value, so a test may go on with an empty or partial result
// after an error. The last test covers only the choice of a format by name or path.
const std::string kExamples = BANDOMAT_EXAMPLES_DIR;
const std::string kTestData = BANDOMAT_CLI_TEST_DATA;

StateGraph exampleGraph(const std::string& fileName) {
    const ReadResult read = readMachineFile(kExamples + "/" + fileName);
    // ASSERT macros need a function returning void, so the failure is recorded by hand and an
    // empty graph goes back to the caller.
    if (!read.machine) {
        ADD_FAILURE() << fileName << ": " << read.error;
        return {};
    }
    return stateGraph(loadedMachine(*read.machine));
}

std::string rendered(const StateGraph& graph, DiagramFormat format,
                     const std::string& title = std::string()) {
    const RenderedDiagram d = renderDiagram(graph, format, title);
    EXPECT_TRUE(d.ok) << d.error;
    return d.bytes;
}

// What the DOT text holds, as cgraph reads it back: each node's attributes and each edge's,
// the edges by "from>to". A label is given with Graphviz's line break \n as a real one, an
// HTML-like label as its text.
struct ReadBackDot {
    std::map<std::string, std::string> graph;
    std::map<std::string, std::map<std::string, std::string>> nodes;
    // The key has room for one edge per pair of nodes, which fits a graph that gathers all rules
    // between two states into one edge.
    std::map<std::string, std::map<std::string, std::string>> edges;
};

// An attribute's value; "" when the DOT text does not declare it at all (cgraph leaves out
// attributes whose default is empty and that no object sets).
std::string value(const std::map<std::string, std::string>& attributes, const std::string& name) {
    const auto found = attributes.find(name);
    return found == attributes.end() ? std::string() : found->second;
}

// The text of an HTML-like label: its markup left out, a <br/> as a line break, the entities of
// XML as their characters.
std::string htmlLabelText(const std::string& html) {
    std::string text;
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            const std::size_t end = html.find('>', i);
            if (html.compare(i, 5, "<br/>") == 0) {
                text += '\n';
            }
            i = end == std::string::npos ? html.size() : end + 1;
            continue;
        }
        bool entity = false;
        for (const auto& [name, character] : {std::pair{"&amp;", '&'}, std::pair{"&lt;", '<'},
                                              std::pair{"&gt;", '>'}, std::pair{"&quot;", '"'}}) {
            const std::string_view n = name;
            if (html.compare(i, n.size(), n) == 0) {
                text += character;
                i += n.size();
                entity = true;
                break;
            }
        }
        if (!entity) {
            text += html[i++];
        }
    }
    return text;
}

std::map<std::string, std::string> attributes(Agraph_t* g, int kind, void* object) {
    std::map<std::string, std::string> values;
    for (Agsym_t* sym = agnxtattr(g, kind, nullptr); sym != nullptr;
         sym = agnxtattr(g, kind, sym)) {
        char* raw = agxget(object, sym);
        std::string value = raw;
        if (aghtmlstr(raw)) {
            value = htmlLabelText(value);
        }
        for (std::size_t at = value.find("\\n"); at != std::string::npos;
             at = value.find("\\n", at + 1)) {
            value.replace(at, 2, "\n");
        }
        values[sym->name] = value;
    }
    return values;
}

ReadBackDot readBack(const std::string& dot) {
    ReadBackDot out;
    Agraph_t* g = agmemread(dot.c_str());
    if (g == nullptr) {
        ADD_FAILURE() << "cgraph cannot read the DOT output:\n" << dot;
        return out;
    }
    out.graph = attributes(g, AGRAPH, g);
    for (Agnode_t* n = agfstnode(g); n != nullptr; n = agnxtnode(g, n)) {
        out.nodes[agnameof(n)] = attributes(g, AGNODE, n);
        for (Agedge_t* e = agfstout(g, n); e != nullptr; e = agnxtout(g, e)) {
            const std::string key = std::string(agnameof(agtail(e))) + ">" + agnameof(aghead(e));
            EXPECT_EQ(out.edges.count(key), 0u) << "two edges " << key;
            out.edges[key] = attributes(g, AGEDGE, e);
        }
    }
    agclose(g);
    return out;
}

TEST(DiagramDot, BinaryPlusOneReadsBack) {
    const ReadBackDot dot =
        readBack(rendered(exampleGraph("binaer_plus_eins.tur"), DiagramFormat::Dot));
    ASSERT_EQ(dot.nodes.size(), 4u);
    EXPECT_EQ(dot.nodes.at("start").at("label"), "Start");
    EXPECT_EQ(dot.nodes.at("z1").at("label"), "1");
    EXPECT_EQ(dot.nodes.at("z1").at("shape"), "circle");
    EXPECT_EQ(dot.nodes.at("z2").at("label"), "2");
    EXPECT_EQ(dot.nodes.at("halt").at("label"), "Halt");
    EXPECT_EQ(dot.nodes.at("halt").at("shape"), "doublecircle");
    // Positions are the work of a Graphviz layout, so this shows that the DOT text is written
    // after the layout and not before it.
    for (const auto& [id, values] : dot.nodes) {
        EXPECT_FALSE(values.at("pos").empty()) << id << " has no position";
    }

    // One line per rule, as symbol read, symbol printed and move: "1/0,L" reads 1, prints 0 and
    // goes left. Rules with the same source and target share an edge, so z1>z1 has two lines. The
    // edge from the start node belongs to no rule and has no label.
    const std::map<std::string, std::string> labels = {
        {"start>z1", ""},   {"z1>z1", "1/1,R\n0/0,R"},   {"z1>z2", "_/_,L"},
        {"z2>z2", "1/0,L"}, {"z2>halt", "_/1,S\n0/1,S"},
    };
    // Together with the lookup of each key below, equal sizes rule out any additional edge.
    ASSERT_EQ(dot.edges.size(), labels.size());
    for (const auto& [key, label] : labels) {
        ASSERT_EQ(dot.edges.count(key), 1u) << key;
        EXPECT_EQ(dot.edges.at(key).at("label"), label) << key;
        EXPECT_EQ(value(dot.edges.at(key), "style"), "") << key;
    }
}

// A machine of eight states, each reading 1, 0 and the empty field with rules to the next state,
// back to the first, to itself and to Halt: a worksheet's largest machine.
StateGraph eightStates() {
    Machine m;
    m.symbols = 3;
    m.states = kMaxStates;
    for (int s = 1; s <= kMaxStates; ++s) {
        const auto rule = [&](int p, const char* print, const char* move, int next) {
            m.setCell(Column::Print, rowIndex(s, p), print);
            m.setCell(Column::Move, rowIndex(s, p), move);
            m.setCell(Column::NextState, rowIndex(s, p), next == 0 ? "" : std::to_string(next));
        };
        rule(1, "0", "R", s % kMaxStates + 1);
        rule(2, "1", "L", s % 3 == 0 ? 1 : s);
        rule(0, "1", s % 2 == 0 ? "S" : "R", s % 2 == 0 ? 0 : s);
    }
    return stateGraph(m);
}

// Scaled to the text width of an A4 page (16 cm, 453.5 pt), a diagram of eight states keeps its
// rule labels (10 pt) at 8 pt or more and fits the page's text height (24.7 cm, 700 pt).
TEST(DiagramDot, EightStatesFitAnA4PageReadably) {
    const ReadBackDot dot = readBack(rendered(eightStates(), DiagramFormat::Dot));
    double left = 0, bottom = 0, right = 0, top = 0;
    ASSERT_EQ(
        std::sscanf(dot.graph.at("bb").c_str(), "%lf,%lf,%lf,%lf", &left, &bottom, &right, &top), 4)
        << dot.graph.at("bb");
    const double scale = std::min(1.0, 453.5 / (right - left));
    EXPECT_GE(10 * scale, 8.0) << "width " << right - left << " pt";
    EXPECT_LE((top - bottom) * scale, 700.0) << "height " << top - bottom << " pt";
}

TEST(DiagramDot, BrokenRuleIsDashedRedToTheStopMessage) {
    const ReadBackDot dot =
        readBack(rendered(exampleGraph("stop_zielzustand.tur"), DiagramFormat::Dot));
    // start, 1, 2, Halt, the fault, and the stop of state 1's empty row for 0
    EXPECT_EQ(dot.nodes.size(), 6u);
    const auto& fault = dot.nodes.at("fehler_zielzustand");
    EXPECT_EQ(fault.at("label"), "Der Zielzustand existiert nicht!");
    EXPECT_EQ(fault.at("shape"), "box");
    EXPECT_EQ(fault.at("color"), "red3");

    const auto& broken = dot.edges.at("z2>fehler_zielzustand");
    EXPECT_EQ(broken.at("label"), "1/1,R nach 3");
    EXPECT_EQ(broken.at("style"), "dashed");
    EXPECT_EQ(broken.at("color"), "red3");
    EXPECT_EQ(dot.edges.at("z1>z2").at("label"), "1/1,R");
    EXPECT_EQ(value(dot.edges.at("z1>z2"), "style"), "");
    EXPECT_EQ(dot.edges.at("z1>halt").at("label"), "_/_,S");
    EXPECT_EQ(dot.edges.at("z2>halt").at("label"), "_/_,S");
}

// A machine whose broken print cells hold every character that means something in DOT, XML or
// LaTeX, and an umlaut.
StateGraph awkwardGraph() {
    Machine m;
    // Neither print text is a symbol of the alphabet, so both rules are faulty and end at the same
    // fault node. The typed "&amp;" must survive as these five characters and not turn into a
    // single ampersand.
    m.setCell(Column::Print, rowIndex(1, 1), "\\N{\"&amp;<b>}");
    m.setCell(Column::Move, rowIndex(1, 1), "R");
    m.setCell(Column::Print, rowIndex(1, 2), "#$%_~^|-- \xc3\xa4 \\");
    // Row (1, 2) belongs to state 1 as well, for the symbol 0, so both rules leave z1 and share
    // one edge label.
    m.setCell(Column::Move, rowIndex(1, 2), "R");
    return stateGraph(m);
}

const std::vector<std::string> kAwkwardLabelLines = {"1/\\N{\"&amp;<b>},R",
                                                     "0/#$%_~^|-- \xc3\xa4 \\,R"};

TEST(DiagramDot, AwkwardTextsComeBackAsGraphvizLabels) {
    const ReadBackDot dot = readBack(rendered(awkwardGraph(), DiagramFormat::Dot));
    // A red rule's label is HTML-like, its text as typed.
    EXPECT_EQ(dot.edges.at("z1>fehler_druckzeichen").at("label"),
              "1/\\N{\"&amp;<b>},R\n0/#$%_~^|-- \xc3\xa4 \\,R");
    // A plain label, such as the title, has an ampersand as &amp;. A label with a backslash or
    // a quote is HTML-like, its text as typed: a DOT string cannot end in a backslash nor hold
    // one before a quote, and Graphviz would read a backslash as an escape.
    const struct {
        std::string title;
        std::string label;
    } titles[] = {
        {"plain.tur", "plain.tur"},
        {"a&b.tur", "a&amp;b.tur"},
        {"a\\N&b \xc3\xa4.tur", "a\\N&b \xc3\xa4.tur"},
        {"ends in \\", "ends in \\"},
        {"say \"hi\\\".tur", "say \"hi\\\".tur"},
    };
    for (const auto& [title, label] : titles) {
        const ReadBackDot titled = readBack(rendered(awkwardGraph(), DiagramFormat::Dot, title));
        EXPECT_EQ(titled.graph.at("label"), label) << title;
    }
}

// The texts of an SVG's <text> elements, in order, as an XML parser reads them; fails the test
// if the document is not well-formed XML.
std::vector<std::string> svgTexts(const std::string& svg) {
    // Expat takes plain C callbacks, so the lambdas capture nothing and reach this state through
    // the user data pointer. It is declared before the parser and therefore outlives it.
    struct State {
        std::vector<std::string> texts;
        bool inText = false;
    } state;
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                        XML_ParserFree);
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(
        parser.get(),
        [](void* data, const XML_Char* name, const XML_Char**) {
            auto* s = static_cast<State*>(data);
            if (std::string(name) == "text") {
                // Every text element gets an entry, even an empty one, so positions in the result
                // match the elements.
                s->texts.emplace_back();
                s->inText = true;
            }
        },
        [](void* data, const XML_Char*) { static_cast<State*>(data)->inText = false; });
    XML_SetCharacterDataHandler(parser.get(), [](void* data, const XML_Char* chars, int length) {
        auto* s = static_cast<State*>(data);
        // Skips character data outside text elements, such as titles and the white space between
        // tags.
        if (s->inText) {
            // Expat may deliver one text in several pieces, for instance around an entity, so they
            // are appended. The characters are not zero-terminated; only the length tells where
            // they end.
            s->texts.back().append(chars, static_cast<std::size_t>(length));
        }
    });
    // XML_TRUE marks this as the final piece, so a document that breaks off with open elements is
    // an error.
    if (XML_Parse(parser.get(), svg.data(), static_cast<int>(svg.size()), XML_TRUE) !=
        XML_STATUS_OK) {
        ADD_FAILURE() << "not well-formed XML, line " << XML_GetCurrentLineNumber(parser.get())
                      << ": " << XML_ErrorString(XML_GetErrorCode(parser.get()));
    }
    return state.texts;
}

TEST(DiagramSvg, ParsesAsXmlWithTheLabelsAsTyped) {
    std::vector<std::string> texts =
        svgTexts(rendered(exampleGraph("binaer_plus_eins.tur"), DiagramFormat::Svg));
    std::sort(texts.begin(), texts.end());
    std::vector<std::string> expected = {"Start", "1",     "2",     "Halt",  "1/1,R",
                                         "0/0,R", "_/_,L", "1/0,L", "0/1,S", "_/1,S"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(texts, expected);

    const std::vector<std::string> awkward = svgTexts(rendered(awkwardGraph(), DiagramFormat::Svg));
    // Start, 1, the two stops, the empty blank row's label and the two awkward labels
    ASSERT_EQ(awkward.size(), 7u);
    EXPECT_NE(std::search(awkward.begin(), awkward.end(), kAwkwardLabelLines.begin(),
                          kAwkwardLabelLines.end()),
              awkward.end());
}

TEST(DiagramBitmaps, PngAndPdfComeFromGraphviz) {
    const StateGraph g = exampleGraph("binaer_plus_eins.tur");
    // The full eight-byte PNG signature. It contains no zero byte, so comparing with a C string
    // covers all of it.
    EXPECT_EQ(rendered(g, DiagramFormat::Png).substr(0, 8), "\x89PNG\r\n\x1a\n");
    const std::string pdf = rendered(g, DiagramFormat::Pdf);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // The marker belongs at the end of a PDF, so a document cut off after its header does not
    // pass.
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

TEST(DiagramTikz, BinaryPlusOneMatchesItsFixture) {
    const std::string tikz =
        rendered(exampleGraph("binaer_plus_eins.tur"), DiagramFormat::Tikz, "binaer_plus_eins.tur");
    const std::string fixture = kTestData + "/binaer_plus_eins.tex";
    if (std::getenv("BANDOMAT_WRITE_FIXTURES") != nullptr) {
        testing::writeBytes(fixture, tikz);
    }
    EXPECT_EQ(tikz, testing::readBytes(fixture))
        << "set BANDOMAT_WRITE_FIXTURES=1 to write the fixture anew after a deliberate change";
    // The layout is the same every time.
    EXPECT_EQ(
        rendered(exampleGraph("binaer_plus_eins.tur"), DiagramFormat::Tikz, "binaer_plus_eins.tur"),
        tikz);
}

TEST(DiagramTikz, AwkwardTextsAreEscapedForLatex) {
    const std::string tikz = rendered(awkwardGraph(), DiagramFormat::Tikz);
    EXPECT_NE(tikz.find("{1/\\textbackslash{}N\\{\\char34{}\\&amp;\\textless{}b\\textgreater{}"
                        "\\},R\\\\0/\\#\\$\\%\\_\\textasciitilde{}\\textasciicircum{}\\textbar{}"
                        "-{}-{} \xc3\xa4 \\textbackslash{},R}"),
              std::string::npos)
        << tikz;
    EXPECT_NE(tikz.find("{Das zu druckende Zeichen geh\xc3\xb6rt nicht zum Alphabet!}"),
              std::string::npos);
    const std::string titled = rendered(awkwardGraph(), DiagramFormat::Tikz, "a_b&c~.tur");
    EXPECT_NE(titled.find("{a\\_b\\&c\\textasciitilde{}.tur};\n"), std::string::npos) << titled;
}

TEST(DiagramFormats, ByNameAndByExtension) {
    EXPECT_EQ(diagramFormatNamed("svg"), DiagramFormat::Svg);
    EXPECT_EQ(diagramFormatNamed("tikz"), DiagramFormat::Tikz);
    EXPECT_EQ(diagramFormatNamed("SVG"), std::nullopt);
    // Names and extensions are separate sets: "tikz" is a name and "tex" the extension for it, and
    // neither works in the other's place. Names also have to be in lower case.
    EXPECT_EQ(diagramFormatNamed("tex"), std::nullopt);
    // Extensions ignore case and begin at the last dot of the file name, so "a.b.dot" is DOT. A
    // dot in a folder name does not count: "dir.svg/a" has no extension and gives no format.
    const struct {
        const char* path;
        std::optional<DiagramFormat> format;
    } cases[] = {
        {"a.svg", DiagramFormat::Svg},
        {"a.pdf", DiagramFormat::Pdf},
        {"dir.x/a.PNG", DiagramFormat::Png},
        {"a.b.dot", DiagramFormat::Dot},
        {"blatt.tex", DiagramFormat::Tikz},
        {"a.tikz", std::nullopt},
        {"a.jpg", std::nullopt},
        {"svg", std::nullopt},
        {"dir.svg/a", std::nullopt},
        {"a.", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(diagramFormatOfPath(c.path), c.format) << c.path;
    }
}

// A PNG for print: 300 dots an inch (its width in pixels is the layout's width in points times
// 300/72), on opaque white.
TEST(DiagramPng, PrintsAt300DotsAnInchOnWhite) {
    const StateGraph graph = eightStates();
    const std::string png = rendered(graph, DiagramFormat::Png);
    ASSERT_GT(png.size(), 24u);
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(png[i]));
    };
    const unsigned width = byte(16) << 24 | byte(17) << 16 | byte(18) << 8 | byte(19);
    const ReadBackDot dot = readBack(rendered(graph, DiagramFormat::Dot));
    double left = 0, bottom = 0, right = 0, top = 0;
    ASSERT_EQ(
        std::sscanf(dot.graph.at("bb").c_str(), "%lf,%lf,%lf,%lf", &left, &bottom, &right, &top),
        4);
    EXPECT_NEAR(width, (right - left + 2 * 7.2) * 300 / 72, 8); // with the pad of 0.1 inch

    if (std::system("command -v convert >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ImageMagick is not installed";
    }
    const std::string path = ::testing::TempDir() + "/diagram_on_white.png";
    std::ofstream(path, std::ios::binary) << png;
    FILE* pipe =
        popen(("convert '" + path + "' -format '%[pixel:p{2,2}] %[opaque]' info:").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char answer[128] = {};
    const std::size_t n = std::fread(answer, 1, sizeof answer - 1, pipe);
    pclose(pipe);
    EXPECT_EQ(std::string(answer, n), "srgb(255,255,255) true");
}
} // namespace
} // namespace bandomat

// What a reader of a state diagram sees: the red rules' labels clear of every line and label
// Graphviz can lead around them, the machine file's name as the title in every format, and a
// PDF that is one A4 page holding the whole diagram.
#include "cli/diagram.h"
#include "cli/graphviz_layout.h"

#include "files/machine_conversion.h"
#include "files/tur_reader.h"

#include <graphviz/cgraph.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bandomat {
namespace {

const std::string kExamples = BANDOMAT_EXAMPLES_DIR;

StateGraph exampleGraph(const std::string& fileName) {
    const ReadResult read = readMachineFile(kExamples + "/" + fileName);
    if (!read.machine) {
        ADD_FAILURE() << fileName << ": " << read.error;
        return {};
    }
    return stateGraph(loadedMachine(*read.machine));
}

// The examples whose diagrams have red rules.
const char* const kExamplesWithRedRules[] = {
    "binaer_summe.tur",   "stop_druckzeichen.tur", "stop_zielzustand.tur", "stop_zugbefehl.tur",
    "unaer_kopieren.tur", "unaer_verdoppeln.tur",  "unaere_addition.tur",
};

struct Box {
    double left = 0, bottom = 0, right = 0, top = 0;
};

Box around(pointf centre, double width, double height) {
    return {centre.x - width / 2, centre.y - height / 2, centre.x + width / 2,
            centre.y + height / 2};
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

double distance(pointf p, const Box& b) {
    const double dx = std::max({b.left - p.x, 0.0, p.x - b.right});
    const double dy = std::max({b.bottom - p.y, 0.0, p.y - b.top});
    return std::hypot(dx, dy);
}

// The size of the rule lines' text as Graphviz measures it in the rule labels' font: the
// label of a node without a margin.
pointf textSize(const StateGraphEdge& edge) {
    std::string lines;
    for (const auto& rule : edge.rules) {
        lines += (lines.empty() ? "" : "\\n") + rule.label;
    }
    // One context for the test program, as for the program itself (its plugins keep caches).
    static GVC_t* const gvc = gvContext();
    Agraph_t* g = agopen(const_cast<char*>("messen"), Agdirected, nullptr);
    Agnode_t* n = agnode(g, const_cast<char*>("text"), 1);
    const auto set = [&](const char* name, const std::string& value) {
        agsafeset(n, const_cast<char*>(name), const_cast<char*>(value.c_str()),
                  const_cast<char*>(""));
    };
    set("label", lines);
    set("shape", "plaintext");
    set("margin", "0");
    set("width", "0");
    set("height", "0");
    set("fontname", "Liberation Sans");
    set("fontsize", "10");
    gvLayout(gvc, g, "dot");
    const pointf size = {ND_width(n) * 72, ND_height(n) * 72};
    gvFreeLayout(gvc, g);
    agclose(g);
    return size;
}

// Points along an edge as drawn: its Bézier pieces sampled, and the straight bits to the
// arrow's tip.
std::vector<pointf> drawnPoints(Agedge_t* e) {
    std::vector<pointf> points;
    const splines* spl = ED_spl(e);
    for (int b = 0; spl != nullptr && b < spl->size; ++b) {
        const bezier& bz = spl->list[b];
        for (int i = 0; i + 3 < bz.size; i += 3) {
            for (int step = 0; step <= 32; ++step) {
                const double t = step / 32.0, u = 1 - t;
                const pointf* p = bz.list + i;
                points.push_back({u * u * u * p[0].x + 3 * u * u * t * p[1].x +
                                      3 * u * t * t * p[2].x + t * t * t * p[3].x,
                                  u * u * u * p[0].y + 3 * u * u * t * p[1].y +
                                      3 * u * t * t * p[2].y + t * t * t * p[3].y});
            }
        }
        const auto straight = [&](pointf from, pointf to) {
            for (int step = 0; step <= 8; ++step) {
                points.push_back(
                    {from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8});
            }
        };
        if (bz.eflag && bz.size > 0) {
            straight(bz.list[bz.size - 1], bz.ep);
        }
        if (bz.sflag && bz.size > 0) {
            straight(bz.sp, bz.list[0]);
        }
    }
    return points;
}

// The room every line keeps from the text of a red rule label, in points.
constexpr double kClearance = 2.0;

TEST(DiagramLook, RedRuleLabelsStayClearOfLinesLabelsAndNodes) {
    for (const char* example : kExamplesWithRedRules) {
        const StateGraph graph = exampleGraph(example);
        const LaidOutGraph laid(graph, nullptr, example);
        ASSERT_TRUE(laid.laidOut()) << example;
        Agraph_t* g = laid.graph();
        int redLabels = 0;
        for (const auto& edge : graph.edges) {
            if (!isFault(edge.kind)) {
                continue;
            }
            ++redLabels;
            Agedge_t* red = laid.edge(edge.from, edge.to);
            const pointf size = textSize(edge);
            const Box text = around(ED_label(red)->pos, size.x, size.y);
            const std::string what = std::string(example) + ", " + edge.from + ">" + edge.to;
            for (Agnode_t* n = agfstnode(g); n != nullptr; n = agnxtnode(g, n)) {
                EXPECT_FALSE(
                    overlap(text, around(ND_coord(n), ND_width(n) * 72, ND_height(n) * 72)))
                    << what << " overlaps the node " << agnameof(n);
                for (Agedge_t* e = agfstout(g, n); e != nullptr; e = agnxtout(g, e)) {
                    const std::string line =
                        std::string(agnameof(agtail(e))) + ">" + agnameof(aghead(e));
                    if (!ageqedge(e, red) && ED_label(e) != nullptr) {
                        EXPECT_FALSE(overlap(text, around(ED_label(e)->pos, ED_label(e)->dimen.x,
                                                          ED_label(e)->dimen.y)))
                            << what << " overlaps the label of " << line;
                    }
                    double nearest = 1e9;
                    for (const pointf p : drawnPoints(e)) {
                        nearest = std::min(nearest, distance(p, text));
                    }
                    EXPECT_GE(nearest, kClearance) << "the line " << line << " and " << what;
                }
            }
        }
        EXPECT_GT(redLabels, 0) << example;
    }
}

TEST(DiagramLook, TheTitleIsTheFileNameAsALabelShowsIt) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"examples/binaer_plus_eins.tur", "binaer_plus_eins.tur"},
        {"/a/b.c/klasse 7b.tur", "klasse 7b.tur"},
        {"ohne_ordner.tur", "ohne_ordner.tur"},
        {"zip/M\xfcller.tur", "M\xc3\xbcller.tur"}, // Windows-1252, from a zip made on Windows
        {"M\xc3\xbcller.tur", "M\xc3\xbcller.tur"},
        {"zeile\nzwei\x7f.tur", "zeile?zwei?.tur"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(diagramTitle(c.path), c.title) << c.path;
    }
}

// The title stands above the diagram: Graphviz's graph label at the top, in the SVG's texts and
// above every node.
TEST(DiagramLook, TheTitleStandsAboveTheDiagram) {
    const StateGraph graph = exampleGraph("binaer_plus_eins.tur");
    const RenderedDiagram svg = renderDiagram(graph, DiagramFormat::Svg, "binaer_plus_eins.tur");
    ASSERT_TRUE(svg.ok) << svg.error;
    EXPECT_NE(svg.bytes.find(">binaer_plus_eins.tur</text>"), std::string::npos);

    const LaidOutGraph laid(graph, nullptr, "binaer_plus_eins.tur");
    ASSERT_TRUE(laid.laidOut());
    const textlabel_t* title = GD_label(laid.graph());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::string(title->text), "binaer_plus_eins.tur");
    for (Agnode_t* n = agfstnode(laid.graph()); n != nullptr; n = agnxtnode(laid.graph(), n)) {
        EXPECT_GT(title->pos.y - title->dimen.y / 2, ND_coord(n).y + ND_height(n) * 36)
            << agnameof(n);
    }
    // Without a title there is no label.
    const LaidOutGraph untitled(graph, nullptr, "");
    EXPECT_EQ(GD_label(untitled.graph()), nullptr);
}

// The pixels of a PDF's first page at 72 dots an inch (one pixel a point), grey, as poppler's
// pdftoppm draws them; empty when it cannot.
struct GreyPage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels; // row by row from the top, 255 is white
};

GreyPage drawnPage(const std::string& pdf, const std::string& name) {
    const std::string folder = ::testing::TempDir();
    const std::string path = folder + "/" + name + ".pdf";
    std::ofstream(path, std::ios::binary) << pdf;
    const std::string picture = folder + "/" + name;
    GreyPage page;
    if (std::system(
            ("pdftoppm -r 72 -gray -singlefile '" + path + "' '" + picture + "'").c_str()) != 0) {
        ADD_FAILURE() << "pdftoppm cannot draw " << path;
        return page;
    }
    std::ifstream in(picture + ".pgm", std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> page.width >> page.height >> maximum;
    in.get();
    EXPECT_EQ(magic, "P5");
    page.pixels.resize(static_cast<std::size_t>(page.width) * page.height);
    in.read(reinterpret_cast<char*>(page.pixels.data()),
            static_cast<std::streamsize>(page.pixels.size()));
    std::filesystem::remove(path);
    std::filesystem::remove(picture + ".pgm");
    return page;
}

// A PDF is one A4 page, upright unless the diagram is held larger turned to landscape; the
// diagram stands in its middle within margins of 2 cm, at its own size or shrunk to fit.
TEST(DiagramLook, APdfIsOneA4PageTurnedToHoldTheDiagram) {
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "poppler-utils is not installed";
    }
    const struct {
        const char* example;
        bool landscape;
        bool shrunk; // the diagram fills the width or height within the margins
    } cases[] = {
        {"binaer_plus_eins.tur", false, false}, // small and wide: fits upright
        {"unaer_kopieren.tur", true, true},     // wider than an upright page
        {"unaer_verdoppeln.tur", false, false}, // tall
    };
    constexpr double kMargin = 56.69; // 2 cm in points
    for (const auto& c : cases) {
        const StateGraph graph = exampleGraph(c.example);
        const RenderedDiagram pdf = renderDiagram(graph, DiagramFormat::Pdf, c.example);
        ASSERT_TRUE(pdf.ok) << pdf.error;
        EXPECT_NE(
            pdf.bytes.find(c.landscape ? "/MediaBox [ 0 0 842 595 ]" : "/MediaBox [ 0 0 595 842 ]"),
            std::string::npos)
            << c.example;
        EXPECT_NE(pdf.bytes.find("/Count 1\n"), std::string::npos) << c.example;

        const GreyPage page = drawnPage(pdf.bytes, "a4");
        ASSERT_EQ(page.width, c.landscape ? 842 : 595) << c.example;
        ASSERT_EQ(page.height, c.landscape ? 595 : 842) << c.example;
        int left = page.width, right = -1, top = page.height, bottom = -1;
        for (int y = 0; y < page.height; ++y) {
            for (int x = 0; x < page.width; ++x) {
                if (page.pixels[static_cast<std::size_t>(y) * page.width + x] < 200) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        ASSERT_GE(right, 0) << c.example << ": an empty page";

        // Where the layout's box goes: its own size, or shrunk to the margins, in the middle.
        const LaidOutGraph laid(graph, nullptr, c.example);
        const boxf bb = GD_bb(laid.graph());
        const double width = bb.UR.x - bb.LL.x, height = bb.UR.y - bb.LL.y;
        const double zoom = std::min(
            {1.0, (page.width - 2 * kMargin) / width, (page.height - 2 * kMargin) / height});
        EXPECT_EQ(zoom < 1, c.shrunk) << c.example << ": " << zoom;
        const Box expected =
            around({page.width / 2.0, page.height / 2.0}, width * zoom, height * zoom);
        // The ink stays in that box and reaches near each of its sides (a box's side may be a
        // label's or the start mark's blank edge).
        const double inkLeft = left, inkRight = right + 1, inkTop = top, inkBottom = bottom + 1;
        EXPECT_GE(inkLeft, expected.left - 2) << c.example;
        EXPECT_LE(inkRight, expected.right + 2) << c.example;
        EXPECT_GE(inkTop, expected.bottom - 2) << c.example;
        EXPECT_LE(inkBottom, expected.top + 2) << c.example;
        EXPECT_LE(inkLeft - expected.left, 12) << c.example;
        EXPECT_LE(expected.right - inkRight, 12) << c.example;
        EXPECT_LE(inkTop - expected.bottom, 12) << c.example;
        EXPECT_LE(expected.top - inkBottom, 12) << c.example;
    }
}

} // namespace
} // namespace bandomat

// The diagram formats and the rendering of a laid-out diagram in each of them.
#include "cli/diagram.h"

#include "cli/graphviz_layout.h"
#include "cli/tikz_diagram.h"
#include "grading/submission_names.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace bandomat {

namespace {

// Settles an output format from a name or a file extension and turns a state graph into the bytes
// of that format. The graph is laid out once; then Graphviz renders that layout, or the TikZ
// writer takes its positions. Failures come back as text in the result with ok left false.
const char* graphvizFormat(DiagramFormat format) {
    switch (format) {
    case DiagramFormat::Svg:
        return "svg";
    case DiagramFormat::Pdf:
        return "pdf";
    case DiagramFormat::Png:
        return "png";
    case DiagramFormat::Dot:
        return "dot";
    case DiagramFormat::Tikz:
        // renderDiagram returns for TikZ before it asks for a name, so this nullptr never reaches
        // gvRenderData.
        break;
    }
    return nullptr;
}

// An A4 page and its margins, in points.
constexpr double kA4Short = 595.28;
constexpr double kA4Long = 841.89;
constexpr double kPageMargin = 56.69; // 2 cm

// The PDF's page: Graphviz's cairo renderer makes a page as large as its viewport, so the
// viewport is the page, its zoom the diagram's scale (at most 1) and its centre the diagram's.
void putOnA4Page(Agraph_t* g) {
    const boxf bb = GD_bb(g);
    const double width = std::max(bb.UR.x - bb.LL.x, 1.0);
    const double height = std::max(bb.UR.y - bb.LL.y, 1.0);
    const auto zoomOn = [&](double pageWidth, double pageHeight) {
        return std::min(
            {1.0, (pageWidth - 2 * kPageMargin) / width, (pageHeight - 2 * kPageMargin) / height});
    };
    const double upright = zoomOn(kA4Short, kA4Long);
    const double turned = zoomOn(kA4Long, kA4Short);
    const bool landscape = turned > upright;
    char viewport[160];
    std::snprintf(viewport, sizeof viewport, "%.2f,%.2f,%.4f,%.2f,%.2f",
                  landscape ? kA4Long : kA4Short, landscape ? kA4Short : kA4Long,
                  landscape ? turned : upright, (bb.LL.x + bb.UR.x) / 2, (bb.LL.y + bb.UR.y) / 2);
    agattr(g, AGRAPH, const_cast<char*>("viewport"), viewport);
    // The renderer's own margin would be added around the page.
    agattr(g, AGRAPH, const_cast<char*>("margin"), const_cast<char*>("0"));
}

std::string lowerCased(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

std::optional<DiagramFormat> diagramFormatNamed(std::string_view name) {
    if (name == "svg") {
        return DiagramFormat::Svg;
    }
    if (name == "pdf") {
        return DiagramFormat::Pdf;
    }
    if (name == "png") {
        return DiagramFormat::Png;
    }
    if (name == "dot") {
        return DiagramFormat::Dot;
    }
    if (name == "tikz") {
        return DiagramFormat::Tikz;
    }
    return std::nullopt;
}

std::optional<DiagramFormat> diagramFormatOfPath(const std::string& path) {
    // Looks for the last dot or slash, whichever comes later: "out.d/plan" stops at the slash and
    // has no extension, while "out/plan.SVG" yields "svg".
    const auto dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') {
        return std::nullopt;
    }
    const std::string extension = lowerCased(path.substr(dot + 1));
    if (extension == "tex") {
        return DiagramFormat::Tikz;
    }
    if (extension == "tikz") {
        return std::nullopt; // a TikZ picture goes into a .tex file
    }
    return diagramFormatNamed(extension);
}

RenderedDiagram renderDiagram(const StateGraph& graph, DiagramFormat format,
                              const std::string& title) {
    RenderedDiagram result;
    const GraphvizMessages messages;
    // A PNG at 300 dots an inch on white prints sharp on a worksheet; SVG and PDF are measured
    // in points and get no dpi.
    const LaidOutGraph laid(graph, format == DiagramFormat::Png ? "300" : nullptr, title);
    if (!laid.laidOut()) {
        result.error = GraphvizMessages::said("Graphviz konnte das Diagramm nicht anordnen.");
        return result;
    }
    if (format == DiagramFormat::Pdf) {
        putOnA4Page(laid.graph());
    }
    if (format == DiagramFormat::Tikz) {
        result.bytes = tikzPicture(graph, laid, title);
        result.ok = true;
        return result;
    }
    char* data = nullptr;
    unsigned int length = 0;
    const int failed =
        gvRenderData(laid.gvc(), laid.graph(), graphvizFormat(format), &data, &length);
    if (failed != 0 || data == nullptr) {
        result.error = GraphvizMessages::said(std::string("Graphviz kann das Format ") +
                                              graphvizFormat(format) + " nicht schreiben.");
    } else {
        result.bytes.assign(data, length);
        result.ok = true;
    }
    gvFreeRenderData(data);
    return result;
}

} // namespace bandomat

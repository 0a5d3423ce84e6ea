// The diagram formats and the rendering of a laid-out diagram in each of them.
#include "cli/diagram.h"

#include "cli/graphviz_layout.h"
#include "cli/tikz_diagram.h"

#include <algorithm>
#include <cctype>

namespace bandomat {

namespace {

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
        break;
    }
    return nullptr;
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

RenderedDiagram renderDiagram(const StateGraph& graph, DiagramFormat format) {
    RenderedDiagram result;
    const GraphvizMessages messages;
    // A PNG at 300 dots an inch on white prints sharp on a worksheet; SVG and PDF are measured
    // in points and get no dpi.
    const LaidOutGraph laid(graph, format == DiagramFormat::Png ? "300" : nullptr);
    if (!laid.laidOut()) {
        result.error = GraphvizMessages::said("Graphviz konnte das Diagramm nicht anordnen.");
        return result;
    }
    if (format == DiagramFormat::Tikz) {
        result.bytes = tikzPicture(graph, laid);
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

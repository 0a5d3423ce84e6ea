// Drawing a state diagram: the graph of cli/state_graph.h laid out by Graphviz (the dot
// layout, through its C library) and rendered as SVG, PDF, PNG or DOT by Graphviz, or written
// as a TikZ picture at the positions of Graphviz's layout.
#pragma once

#include "cli/state_graph.h"
#include "cli/state_graph_dot.h"

#include <optional>
#include <string>
#include <string_view>

namespace bandomat {

enum class DiagramFormat { Svg, Pdf, Png, Dot, Tikz };

// The format of a --format value: "svg", "pdf", "png", "dot" or "tikz".
std::optional<DiagramFormat> diagramFormatNamed(std::string_view name);

// The format an output file's extension names: .svg, .pdf, .png, .dot, .tex (TikZ), in any
// case of letters.
std::optional<DiagramFormat> diagramFormatOfPath(const std::string& path);

struct RenderedDiagram {
    bool ok = false;
    std::string bytes; // the whole output file
    std::string error; // why not, when !ok
};

// Lays the graph out and renders it, with `title` above it unless that is empty. The layout
// uses the font "Liberation Sans" and fixed node sizes, so the same graph gives the same
// positions wherever that font is installed. A PDF is one A4 page, upright or turned to
// landscape, whichever holds the diagram larger; the diagram stands in its middle at its own
// size, or smaller where it would not fit within margins of 2 cm.
RenderedDiagram renderDiagram(const StateGraph& graph, DiagramFormat format,
                              const std::string& title = std::string());

} // namespace bandomat

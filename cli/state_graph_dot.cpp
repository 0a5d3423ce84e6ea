// The state diagram written as DOT.
#include "cli/state_graph_dot.h"

#include "grading/submission_names.h"

#include <algorithm>

namespace bandomat {

namespace {

// One font installed with the program's dependencies (fonts-liberation), so the layout, which
// measures the labels, comes out the same on every machine. Its sizes, 12 pt for states and
// 10 pt for rules, are near a LaTeX document's normal and small text, so that the TikZ picture,
// drawn at the same positions, has room for its labels.
constexpr const char* kFont = "Liberation Sans";
constexpr const char* kFaultColour = "red3";
// The title, the machine file's name, a little larger than the states' numbers.
constexpr const char* kTitleFontSize = "14";

// The most states a diagram lays out left to right.
constexpr long kLeftToRightStates = 5;

// The room a red rule label keeps around its text, in points. Graphviz lays an edge's label
// out as a box beside its edge and routes the edges around that box, but it lets them run
// along its very edge, where they cross the text's underscores or first letter. A label's
// box grown by this margin keeps every edge that Graphviz can lead around it clear of the text.
constexpr const char* kFaultLabelMargin = "3";

bool isFaultKind(NodeKind kind) {
    return kind == NodeKind::BadPrint || kind == NodeKind::BadMove ||
           kind == NodeKind::BadNextState;
}

// A text in one of Graphviz's HTML-like labels: the characters of XML markup as entities.
std::string htmlText(const std::string& shown) {
    std::string out;
    for (const char c : shown) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else {
            out += c;
        }
    }
    return out;
}

// Lines of text as a label: a quoted DOT string whose lines Graphviz centres ("\n"), an
// ampersand as &amp; (Graphviz reads entities in labels). DOT's quoted strings cannot hold a
// backslash before their closing quote or before a quote inside, and Graphviz would read a
// backslash in a label as the start of an escape, so lines with a backslash or a quote are an
// HTML-like label, in which both are plain characters.
std::string label(const std::vector<std::string>& lines) {
    const bool plain = std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find_first_of("\\\"") != std::string::npos;
    });
    std::string out;
    for (const std::string& line : lines) {
        if (plain) {
            out += out.empty() ? "" : "\\n";
            for (const char c : line) {
                out += c == '&' ? std::string("&amp;") : std::string(1, c);
            }
        } else {
            out += (out.empty() ? "" : "<br/>") + htmlText(line);
        }
    }
    return plain ? "\"" + out + "\"" : "<" + out + ">";
}

std::vector<std::string> ruleLines(const StateGraphEdge& edge) {
    std::vector<std::string> lines;
    for (const auto& rule : edge.rules) {
        lines.push_back(rule.label);
    }
    return lines;
}

// The rules of a red edge as an HTML-like label: a table of one borderless cell whose padding
// is the margin, the rules in it one centred line each.
std::string faultEdgeLabel(const StateGraphEdge& edge) {
    std::string lines;
    for (const auto& rule : edge.rules) {
        lines += (lines.empty() ? "" : "<br/>") + htmlText(rule.label);
    }
    return std::string("<<table border=\"0\" cellspacing=\"0\" cellpadding=\"") +
           kFaultLabelMargin + "\"><tr><td>" + lines + "</td></tr></table>>";
}

std::string attribute(const char* name, const std::string& value) {
    return std::string(name) + "=" + value;
}

std::string quoted(const char* value) {
    return std::string("\"") + value + "\"";
}

} // namespace

std::string stateGraphDot(const StateGraph& graph, const DotOptions& options) {
    std::string dot = "digraph Zustandsdiagramm {\n";
    const auto graphAttribute = [&](const char* name, const std::string& value) {
        dot += "    graph [" + attribute(name, value) + "];\n";
    };
    if (!options.title.empty()) {
        graphAttribute("label", label({options.title}));
        graphAttribute("labelloc", quoted("t"));
        graphAttribute("fontsize", quoted(kTitleFontSize));
    }
    if (!options.dpi.empty()) {
        graphAttribute("dpi", "\"" + options.dpi + "\"");
        graphAttribute("bgcolor", quoted("white")); // a picture's pixels: no transparency
    }
    // Up to five states read left to right; more would be too wide for a worksheet's page, so
    // they go top to bottom, which an A4 page in portrait has room for.
    const auto states =
        std::count_if(graph.nodes.begin(), graph.nodes.end(),
                      [](const StateGraphNode& n) { return n.kind == NodeKind::State; });
    const bool topToBottom = states > kLeftToRightStates;
    graphAttribute("rankdir", quoted(topToBottom ? "TB" : "LR"));
    graphAttribute("nodesep", quoted("0.35"));
    graphAttribute("ranksep", quoted(topToBottom ? "0.3" : "0.6"));
    graphAttribute("pad", quoted("0.1"));
    graphAttribute("fontname", quoted(kFont));
    dot += std::string("    node [fontname=") + quoted(kFont) +
           ", fontsize=\"12\", shape=\"circle\", fixedsize=\"true\", width=\"0.5\", "
           "height=\"0.5\", style=\"\", color=\"black\", fontcolor=\"black\", label=\"\\N\"];\n";
    dot += std::string("    edge [fontname=") + quoted(kFont) +
           ", fontsize=\"10\", arrowsize=\"0.8\", style=\"\", color=\"black\", "
           "fontcolor=\"black\", label=\"\"];\n";

    dot += std::string("    ") + kStartId +
           " [shape=\"plaintext\", fixedsize=\"false\", label=\"Start\"];\n";
    for (const auto& node : graph.nodes) {
        dot += "    " + node.id + " [label=" + label({node.label});
        if (node.kind == NodeKind::Halt) {
            dot += ", shape=\"doublecircle\", width=\"0.6\", height=\"0.6\"";
        } else if (isFaultKind(node.kind)) {
            dot += std::string(", shape=\"box\", fixedsize=\"false\", style=\"rounded,dashed\", "
                               "color=\"") +
                   kFaultColour + "\", fontcolor=\"" + kFaultColour + "\", fontsize=\"10\"";
        }
        dot += "];\n";
        if (node.start) {
            dot += std::string("    ") + kStartId + " -> " + node.id + ";\n";
        }
    }
    for (const auto& edge : graph.edges) {
        dot += "    " + edge.from + " -> " + edge.to + " [";
        if (isFaultKind(edge.kind)) {
            dot += "label=" + faultEdgeLabel(edge) + ", style=\"dashed\", color=\"" + kFaultColour +
                   "\", fontcolor=\"" + kFaultColour + "\"";
        } else {
            dot += "label=" + label(ruleLines(edge));
        }
        dot += "];\n";
    }
    return dot + "}\n";
}

std::string diagramTitle(const std::string& machinePath) {
    const std::size_t slash = machinePath.find_last_of('/');
    std::string name = slash == std::string::npos ? machinePath : machinePath.substr(slash + 1);
    name = grading::utf8FileName(name);
    return name.empty() ? name : shownText(name);
}

} // namespace bandomat

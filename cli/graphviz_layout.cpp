#include "cli/graphviz_layout.h"

#include <algorithm>

namespace bandomat {

namespace {

// Graphviz's C interface takes names and values as char*; it copies them and never writes.
char* text(const char* s) {
    return const_cast<char*>(s);
}
char* text(const std::string& s) {
    return const_cast<char*>(s.c_str());
}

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

// Graphviz reports through a global error function; while a diagram is made its messages are
// kept here instead of going to standard error, and become the error text if it fails.
std::string& graphvizMessages() {
    static std::string messages;
    return messages;
}

int keepGraphvizMessage(char* message) {
    graphvizMessages() += message;
    return 0;
}

// A label text in Graphviz's escaped-string form: a backslash doubled (a single one would
// start an escape such as \N), an ampersand as &amp; (Graphviz reads entities in labels).
std::string graphvizLabel(const std::string& shown) {
    std::string out;
    for (const char c : shown) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '&') {
            out += "&amp;";
        } else {
            out += c;
        }
    }
    return out;
}

std::string edgeLabel(const StateGraphEdge& edge) {
    std::string label;
    for (const auto& rule : edge.rules) {
        if (!label.empty()) {
            label += "\\n"; // one centred line per rule
        }
        label += graphvizLabel(rule.label);
    }
    return label;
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

// The room a red rule label keeps around its text, in points. Graphviz lays an edge's label
// out as a box beside its edge and routes the edges around that box, but it lets them run
// along its very edge, where they cross the text's underscores or first letter. A label's
// box grown by this margin keeps every edge that Graphviz can lead around it clear of the text.
constexpr const char* kFaultLabelMargin = "3";

// The rules of a red edge as an HTML-like label: a table of one borderless cell whose padding
// is the margin, the rules in it one centred line each.
std::string faultEdgeLabel(const StateGraphEdge& edge) {
    std::string lines;
    for (const auto& rule : edge.rules) {
        if (!lines.empty()) {
            lines += "<br/>";
        }
        lines += htmlText(rule.label);
    }
    return std::string("<table border=\"0\" cellspacing=\"0\" cellpadding=\"") + kFaultLabelMargin +
           "\"><tr><td>" + lines + "</td></tr></table>";
}

// One Graphviz context for the whole process, never freed: the plugins it loads (the cairo and
// pango renderers) keep font caches for the life of the process, and the context keeps its
// plugin table; freeing it would unload them and leave their caches behind unreachable.
GVC_t* graphvizContext() {
    static GVC_t* const gvc = gvContext();
    return gvc;
}

} // namespace

GraphvizMessages::GraphvizMessages() : previous_(agseterrf(keepGraphvizMessage)) {
    graphvizMessages().clear();
}

GraphvizMessages::~GraphvizMessages() {
    agseterrf(previous_);
}

std::string GraphvizMessages::said(const std::string& fallback) {
    std::string said = graphvizMessages();
    std::replace(said.begin(), said.end(), '\n', ' ');
    while (!said.empty() && said.back() == ' ') {
        said.pop_back();
    }
    return said.empty() ? fallback : said;
}

LaidOutGraph::LaidOutGraph(const StateGraph& graph, const char* dpi, const std::string& title)
    : gvc_(graphvizContext()) {
    g_ = agopen(text("Zustandsdiagramm"), Agdirected, nullptr);
    if (!title.empty()) {
        agattr(g_, AGRAPH, text("label"), text(graphvizLabel(title)));
        agattr(g_, AGRAPH, text("labelloc"), text("t"));
        agattr(g_, AGRAPH, text("fontsize"), text(kTitleFontSize));
    }
    if (dpi != nullptr) {
        agattr(g_, AGRAPH, text("dpi"), text(dpi));
        agattr(g_, AGRAPH, text("bgcolor"), text("white")); // a picture's pixels: no transparency
    }
    // Up to five states read left to right; more would be too wide for a worksheet's page, so
    // they go top to bottom, which an A4 page in portrait has room for.
    const auto states =
        std::count_if(graph.nodes.begin(), graph.nodes.end(),
                      [](const StateGraphNode& n) { return n.kind == NodeKind::State; });
    const bool topToBottom = states > kLeftToRightStates;
    agattr(g_, AGRAPH, text("rankdir"), text(topToBottom ? "TB" : "LR"));
    agattr(g_, AGRAPH, text("nodesep"), text("0.35"));
    agattr(g_, AGRAPH, text("ranksep"), text(topToBottom ? "0.3" : "0.6"));
    agattr(g_, AGRAPH, text("pad"), text("0.1"));
    agattr(g_, AGRAPH, text("fontname"), text(kFont));
    agattr(g_, AGNODE, text("fontname"), text(kFont));
    agattr(g_, AGNODE, text("fontsize"), text("12"));
    agattr(g_, AGNODE, text("shape"), text("circle"));
    agattr(g_, AGNODE, text("fixedsize"), text("true"));
    agattr(g_, AGNODE, text("width"), text("0.5"));
    agattr(g_, AGNODE, text("height"), text("0.5"));
    agattr(g_, AGNODE, text("style"), text(""));
    agattr(g_, AGNODE, text("color"), text("black"));
    agattr(g_, AGNODE, text("fontcolor"), text("black"));
    agattr(g_, AGNODE, text("label"), text("\\N"));
    agattr(g_, AGEDGE, text("fontname"), text(kFont));
    agattr(g_, AGEDGE, text("fontsize"), text("10"));
    agattr(g_, AGEDGE, text("arrowsize"), text("0.8"));
    agattr(g_, AGEDGE, text("style"), text(""));
    agattr(g_, AGEDGE, text("color"), text("black"));
    agattr(g_, AGEDGE, text("fontcolor"), text("black"));
    agattr(g_, AGEDGE, text("label"), text(""));

    Agnode_t* start = agnode(g_, text(kStartId), 1);
    agset(start, text("shape"), text("plaintext"));
    agset(start, text("fixedsize"), text("false"));
    agset(start, text("label"), text("Start"));
    for (const auto& node : graph.nodes) {
        Agnode_t* n = agnode(g_, text(node.id), 1);
        agset(n, text("label"), text(graphvizLabel(node.label)));
        if (node.kind == NodeKind::Halt) {
            agset(n, text("shape"), text("doublecircle"));
            agset(n, text("width"), text("0.6"));
            agset(n, text("height"), text("0.6"));
        } else if (isFault(node.kind)) {
            agset(n, text("shape"), text("box"));
            agset(n, text("fixedsize"), text("false"));
            agset(n, text("style"), text("rounded,dashed"));
            agset(n, text("color"), text(kFaultColour));
            agset(n, text("fontcolor"), text(kFaultColour));
            agset(n, text("fontsize"), text("10"));
        }
        if (node.start) {
            agedge(g_, start, n, nullptr, 1);
        }
    }
    for (const auto& edge : graph.edges) {
        Agedge_t* e =
            agedge(g_, agnode(g_, text(edge.from), 0), agnode(g_, text(edge.to), 0), nullptr, 1);
        if (isFault(edge.kind)) {
            char* label = agstrdup_html(g_, text(faultEdgeLabel(edge)));
            agset(e, text("label"), label);
            agstrfree(g_, label);
            agset(e, text("style"), text("dashed"));
            agset(e, text("color"), text(kFaultColour));
            agset(e, text("fontcolor"), text(kFaultColour));
        } else {
            agset(e, text("label"), text(edgeLabel(edge)));
        }
    }
    laidOut_ = gvLayout(gvc_, g_, "dot") == 0;
}

} // namespace bandomat

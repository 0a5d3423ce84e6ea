#include "cli/diagram.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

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

class GraphvizMessages {
public:
    GraphvizMessages() : previous_(agseterrf(keepGraphvizMessage)) { graphvizMessages().clear(); }
    ~GraphvizMessages() { agseterrf(previous_); }
    GraphvizMessages(const GraphvizMessages&) = delete;
    GraphvizMessages& operator=(const GraphvizMessages&) = delete;

    // What Graphviz said, on one line, or `fallback` when it said nothing.
    static std::string said(const std::string& fallback) {
        std::string said = graphvizMessages();
        std::replace(said.begin(), said.end(), '\n', ' ');
        while (!said.empty() && said.back() == ' ') {
            said.pop_back();
        }
        return said.empty() ? fallback : said;
    }

private:
    agusererrf previous_;
};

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

bool isFault(NodeKind kind) {
    return kind == NodeKind::BadPrint || kind == NodeKind::BadMove ||
           kind == NodeKind::BadNextState;
}

constexpr const char* kStartId = "start";

// One Graphviz context for the whole process, never freed: the plugins it loads (the cairo and
// pango renderers) keep font caches for the life of the process, and the context keeps its
// plugin table; freeing it would unload them and leave their caches behind unreachable.
GVC_t* graphvizContext() {
    static GVC_t* const gvc = gvContext();
    return gvc;
}

// The graph with its drawing attributes, laid out with dot. Nodes and edges can be found by
// the model's ids; the start mark is the node "start".
class LaidOutGraph {
public:
    // `dpi` sets the pixel size of bitmap output only; positions are in points whatever it is.
    LaidOutGraph(const StateGraph& graph, const char* dpi) : gvc_(graphvizContext()) {
        g_ = agopen(text("Zustandsdiagramm"), Agdirected, nullptr);
        if (dpi != nullptr) {
            agattr(g_, AGRAPH, text("dpi"), text(dpi));
        }
        agattr(g_, AGRAPH, text("rankdir"), text("LR"));
        agattr(g_, AGRAPH, text("nodesep"), text("0.35"));
        agattr(g_, AGRAPH, text("ranksep"), text("0.6"));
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
            Agedge_t* e = agedge(g_, agnode(g_, text(edge.from), 0), agnode(g_, text(edge.to), 0),
                                 nullptr, 1);
            agset(e, text("label"), text(edgeLabel(edge)));
            if (isFault(edge.kind)) {
                agset(e, text("style"), text("dashed"));
                agset(e, text("color"), text(kFaultColour));
                agset(e, text("fontcolor"), text(kFaultColour));
            }
        }
        laidOut_ = gvLayout(gvc_, g_, "dot") == 0;
    }

    ~LaidOutGraph() {
        if (laidOut_) {
            gvFreeLayout(gvc_, g_);
        }
        agclose(g_);
    }
    LaidOutGraph(const LaidOutGraph&) = delete;
    LaidOutGraph& operator=(const LaidOutGraph&) = delete;

    bool laidOut() const { return laidOut_; }
    GVC_t* gvc() const { return gvc_; }
    Agraph_t* graph() const { return g_; }
    Agnode_t* node(const std::string& id) const { return agnode(g_, text(id), 0); }
    Agedge_t* edge(const std::string& from, const std::string& to) const {
        return agedge(g_, node(from), node(to), nullptr, 0);
    }

private:
    GVC_t* gvc_;
    Agraph_t* g_ = nullptr;
    bool laidOut_ = false;
};

// --- TikZ -------------------------------------------------------------------------------------

// A text for LaTeX's text mode: the ten special characters and the ones a text font does not
// show as typed are written as commands; everything else (UTF-8) stands as it is.
std::string latexText(const std::string& shown) {
    std::string out;
    for (const char c : shown) {
        switch (c) {
        case '\\':
            out += "\\textbackslash{}";
            break;
        case '{':
        case '}':
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
            out += '\\';
            out += c;
            break;
        case '~':
            out += "\\textasciitilde{}";
            break;
        case '^':
            out += "\\textasciicircum{}";
            break;
        case '<':
            out += "\\textless{}";
            break;
        case '>':
            out += "\\textgreater{}";
            break;
        case '|':
            out += "\\textbar{}";
            break;
        case '"':
            out += "\\char34{}"; // not the active " of German babel
            break;
        case '-':
            out += "-{}"; // no -- or --- dash ligature
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string s = buffer;
    if (s == "-0.00") {
        s = "0.00";
    }
    return s;
}

std::string point(pointf p) {
    return "(" + number(p.x) + "," + number(p.y) + ")";
}

// The edge's curve as Graphviz laid it out: its Bézier pieces, then the straight last bit to
// the arrow's tip.
std::string tikzPath(Agedge_t* e) {
    std::string path;
    const splines* spl = ED_spl(e);
    if (spl == nullptr) {
        return path;
    }
    for (int b = 0; b < spl->size; ++b) {
        const bezier& bz = spl->list[b];
        if (bz.size == 0) {
            continue;
        }
        if (!path.empty()) {
            path += " ";
        }
        path += point(bz.list[0]);
        for (int i = 1; i + 2 < bz.size; i += 3) {
            path += " .. controls " + point(bz.list[i]) + " and " + point(bz.list[i + 1]) + " .. " +
                    point(bz.list[i + 2]);
        }
        if (bz.eflag) {
            path += " -- " + point(bz.ep);
        }
    }
    return path;
}

std::string tikzPicture(const StateGraph& graph, const LaidOutGraph& laid) {
    std::string out;
    out += "% Zustandsdiagramm von bandomat-cli (Layout: Graphviz dot), Text in UTF-8.\n";
    out += "% Braucht in der Praeambel: \\usepackage[T1]{fontenc} \\usepackage{tikz}\n";
    out += "%   \\usetikzlibrary{arrows.meta}\n";
    out += "\\begin{tikzpicture}[x=1bp,y=1bp,>={Stealth[length=7bp,width=5bp]},\n";
    out += "  every node/.style={font=\\sffamily},\n";
    out += "  zustand/.style={circle,draw,inner sep=0pt},\n";
    out += "  halt/.style={circle,draw,double,double distance=2bp,inner sep=0pt},\n";
    out += "  fehler/.style={rectangle,rounded corners=4bp,draw=red!75!black,dashed,"
           "text=red!75!black,inner sep=2bp,font=\\sffamily\\small},\n";
    out += "  regel/.style={font=\\sffamily\\small,align=center,inner sep=1bp},\n";
    out += "  fehlerregel/.style={regel,text=red!75!black}]\n";

    Agnode_t* start = laid.node(kStartId);
    out += "\\node (start) at " + point(ND_coord(start)) + " {Start};\n";
    for (const auto& node : graph.nodes) {
        Agnode_t* n = laid.node(node.id);
        const std::string width = number(ND_width(n) * 72);
        const std::string height = number(ND_height(n) * 72);
        std::string style;
        if (node.kind == NodeKind::State) {
            style = "zustand,minimum size=" + width + "bp";
        } else if (node.kind == NodeKind::Halt) {
            // Graphviz's size is the outer circle's; TikZ's minimum size is the inner one's.
            style = "halt,minimum size=" + number(ND_width(n) * 72 - 8) + "bp";
        } else {
            style = "fehler,minimum width=" + width + "bp,minimum height=" + height + "bp";
        }
        out += "\\node[" + style + "] (" + node.id + ") at " + point(ND_coord(n)) + " {" +
               latexText(node.label) + "};\n";
    }
    for (const auto& node : graph.nodes) {
        if (node.start) {
            out += "\\draw[->] " + tikzPath(laid.edge(kStartId, node.id)) + ";\n";
        }
    }
    for (const auto& edge : graph.edges) {
        Agedge_t* e = laid.edge(edge.from, edge.to);
        const bool fault = isFault(edge.kind);
        out += std::string("\\draw[->") + (fault ? ",red!75!black,dashed" : "") + "] " +
               tikzPath(e) + ";\n";
        const textlabel_t* label = ED_label(e);
        if (label != nullptr && label->set) {
            std::string lines;
            for (const auto& rule : edge.rules) {
                if (!lines.empty()) {
                    lines += "\\\\";
                }
                lines += latexText(rule.label);
            }
            out += std::string("\\node[") + (fault ? "fehlerregel" : "regel") + "] at " +
                   point(label->pos) + " {" + lines + "};\n";
        }
    }
    out += "\\end{tikzpicture}\n";
    return out;
}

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
    // A PNG at 144 dots an inch stays sharp on today's screens; SVG and PDF are measured in
    // points and get no dpi.
    const LaidOutGraph laid(graph, format == DiagramFormat::Png ? "144" : nullptr);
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

bool writeDiagramFile(const std::string& path, const std::string& bytes, std::string* error) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
    }
    if (!out) {
        if (error != nullptr) {
            const int cause = errno;
            *error = "Die Datei \"" + path + "\" kann nicht geschrieben werden";
            if (cause != 0) {
                *error += std::string(": ") + std::strerror(cause);
            }
            *error += ".";
        }
        return false;
    }
    return true;
}

} // namespace bandomat

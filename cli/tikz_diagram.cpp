/*
 * Turns a laid-out state diagram into the source text of a LaTeX tikzpicture. The StateGraph
 * supplies what is shown (kinds, labels, rules), the LaidOutGraph where it goes (positions, sizes,
 * curves), and the two are matched by node ids, so both must describe the same diagram.
 * tikzPicture appends the styles, title, nodes, start arrow and edges to one string; names and
 * labels pass through latexText, coordinates and sizes through number.
 */
#include "cli/tikz_diagram.h"

#include <cstdio>

namespace bandomat {

namespace {

// A text for LaTeX's text mode: the ten special characters and the ones a text font does not
// show as typed are written as commands; everything else (UTF-8) stands as it is.
std::string latexText(const std::string& shown) {
    // One pass over the bytes, so that the backslashes and braces put in are not escaped again.
    // The bytes of a multi-byte UTF-8 character match no case and are copied. The empty braces end
    // a command's name: without them a following letter would join it and a following blank would
    // be swallowed.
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
            // Here the braces also end the number, or a digit after the quote would be read as
            // part of 34.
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

// Two decimals in fixed notation, never an exponent. A small negative such as -0.004 prints as
// -0.00, which is turned into 0.00 so that the sign of a rounding remainder does not show.
std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string s = buffer;
    if (s == "-0.00") {
        s = "0.00";
    }
    return s;
}

// Graphviz and TikZ both count y upwards, so the coordinates are taken over without flipping.
std::string point(pointf p) {
    return "(" + number(p.x) + "," + number(p.y) + ")";
}

// The edge's curve as Graphviz laid it out: its Bézier pieces, then the straight last bit to
// the arrow's tip.
std::string tikzPath(Agedge_t* e) {
    // Stays empty for an edge without a laid-out curve.
    std::string path;
    const splines* spl = ED_spl(e);
    if (spl == nullptr) {
        return path;
    }
    for (int b = 0; b < spl->size; ++b) {
        const bezier& bz = spl->list[b];
        // An empty piece has no first point to read below.
        if (bz.size == 0) {
            continue;
        }
        // A coordinate after a mere blank is a move in TikZ, so separate pieces are not joined by
        // a line.
        if (!path.empty()) {
            path += " ";
        }
        path += point(bz.list[0]);
        // Point 0 is the start; each further three are two controls and an end, which is also the
        // start of the next curve. Seven points give two curves, at i = 1 and i = 4.
        for (int i = 1; i + 2 < bz.size; i += 3) {
            path += " .. controls " + point(bz.list[i]) + " and " + point(bz.list[i + 1]) + " .. " +
                    point(bz.list[i + 2]);
        }
        // With an arrowhead at the end, the curve stops short of the tip, which is kept in ep.
        if (bz.eflag) {
            path += " -- " + point(bz.ep);
        }
    }
    return path;
}

} // namespace

std::string tikzPicture(const StateGraph& graph, const LaidOutGraph& laid,
                        const std::string& title) {
    std::string out;
    out += "% Zustandsdiagramm von bandomat-cli (Layout: Graphviz dot), Text in UTF-8.\n";
    out += "% Braucht in der Praeambel: \\usepackage[T1]{fontenc} \\usepackage{tikz}\n";
    out += "%   \\usetikzlibrary{arrows.meta}\n";
    // Graphviz's points are 1/72 inch, TeX's bp; its pt is slightly smaller and would shrink the
    // picture against the bp sizes below.
    out += "\\begin{tikzpicture}[x=1bp,y=1bp,>={Stealth[length=7bp,width=5bp]},\n";
    out += "  every node/.style={font=\\sffamily},\n";
    out += "  zustand/.style={circle,draw,inner sep=0pt},\n";
    out += "  halt/.style={circle,draw,double,double distance=2bp,inner sep=0pt},\n";
    out += "  fehler/.style={rectangle,rounded corners=4bp,draw=red!75!black,dashed,"
           "text=red!75!black,inner sep=2bp,font=\\sffamily\\small},\n";
    out += "  regel/.style={font=\\sffamily\\small,align=center,inner sep=1bp},\n";
    out += "  fehlerregel/.style={regel,text=red!75!black},\n";
    out += "  titel/.style={font=\\sffamily\\large}]\n";

    const textlabel_t* heading = GD_label(laid.graph());
    // The position means something only once the layout has placed the label, which "set" tells.
    if (!title.empty() && heading != nullptr && heading->set) {
        out += "\\node[titel] at " + point(heading->pos) + " {" + latexText(title) + "};\n";
    }

    // This and the lookups below are used without a check, so the layout must hold the start mark
    // and every node of the graph.
    Agnode_t* start = laid.node(kStartId);
    out += "\\node (start) at " + point(ND_coord(start)) + " {Start};\n";
    for (const auto& node : graph.nodes) {
        Agnode_t* n = laid.node(node.id);
        // Graphviz gives node sizes in inches, unlike positions: 0.5 becomes 36.00.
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
    // The start arrow exists only in the layout, not in graph.edges, so it is drawn on its own.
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
        // Only the position comes from Graphviz. The text is built anew from the rules, as the
        // layout's label was escaped for DOT.
        const textlabel_t* label = ED_label(e);
        if (label != nullptr && label->set) {
            std::string lines;
            for (const auto& rule : edge.rules) {
                if (!lines.empty()) {
                    // Two backslashes in the output, LaTeX's line break. A TikZ node obeys it only
                    // with an alignment set, which regel does and fehlerregel inherits.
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

} // namespace bandomat

// The state diagram as DOT text, with every drawing attribute: the one description of the
// drawing. bandomat-cli hands it to Graphviz's C library to lay out and render
// (cli/graphviz_layout), and the checking page to Graphviz compiled for the browser. Needs no
// Graphviz itself.
#pragma once

#include "cli/state_graph.h"

#include <string>

namespace bandomat {

// The start mark's node.
constexpr const char* kStartId = "start";

struct DotOptions {
    std::string title; // above the diagram (the machine file's name); none when empty
    std::string dpi;   // for bitmap output (then on white); none when empty
};

std::string stateGraphDot(const StateGraph& graph, const DotOptions& options = {});

// The title of a machine file's diagram: the file's name without its folder, as a label shows
// it (control characters as '?', bytes that are no UTF-8 read as Windows-1252).
std::string diagramTitle(const std::string& machinePath);

} // namespace bandomat

// The state diagram laid out by Graphviz's dot layout, through its C library: the graph with
// its drawing attributes and positions, and the messages Graphviz gives meanwhile. The output
// writers (cli/diagram.cpp, cli/tikz_diagram.cpp) read it.
#pragma once

#include "cli/state_graph_dot.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <string>

namespace bandomat {

// Rules and nodes of a "Stop: " line.
inline bool isFault(NodeKind kind) {
    return kind == NodeKind::BadPrint || kind == NodeKind::BadMove ||
           kind == NodeKind::BadNextState;
}

// Graphviz's messages kept, instead of going to standard error, while an object of this class
// lives.
class GraphvizMessages {
public:
    GraphvizMessages();
    ~GraphvizMessages();
    GraphvizMessages(const GraphvizMessages&) = delete;
    GraphvizMessages& operator=(const GraphvizMessages&) = delete;

    // What Graphviz said, on one line, or `fallback` when it said nothing.
    static std::string said(const std::string& fallback);

private:
    agusererrf previous_;
};

// The graph with its drawing attributes, laid out with dot. Nodes and edges can be found by
// the model's ids; the start mark is the node "start".
class LaidOutGraph {
public:
    // `dpi` sets the pixel size of bitmap output only; positions are in points whatever it is.
    // A `title` that is not empty stands above the diagram, centred (the graph's label).
    LaidOutGraph(const StateGraph& graph, const char* dpi, const std::string& title);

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
    Agnode_t* node(const std::string& id) const {
        return agnode(g_, const_cast<char*>(id.c_str()), 0);
    }
    Agedge_t* edge(const std::string& from, const std::string& to) const {
        return agedge(g_, node(from), node(to), nullptr, 0);
    }

private:
    GVC_t* gvc_;
    Agraph_t* g_ = nullptr;
    bool laidOut_ = false;
};

} // namespace bandomat

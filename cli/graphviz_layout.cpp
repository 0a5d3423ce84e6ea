#include "cli/graphviz_layout.h"

#include <algorithm>

namespace bandomat {

namespace {

// Graphviz's C interface takes names and values as char*; it copies them and never writes.
char* text(const char* s) {
    return const_cast<char*>(s);
}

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
    const std::string dot =
        stateGraphDot(graph, {.title = title, .dpi = dpi == nullptr ? "" : std::string(dpi)});
    g_ = agmemread(dot.c_str());
    if (g_ == nullptr) {
        g_ = agopen(text("Zustandsdiagramm"), Agdirected, nullptr); // left empty: not laid out
        return;
    }
    laidOut_ = gvLayout(gvc_, g_, "dot") == 0;
}

} // namespace bandomat

// A state diagram as a TikZ picture for LaTeX, drawn at the positions of Graphviz's layout.
#pragma once

#include "cli/graphviz_layout.h"

#include <string>

namespace bandomat {

// The whole picture, from \begin{tikzpicture} to \end{tikzpicture}, in UTF-8, with the title
// (the one the layout was made with) where Graphviz put it.
std::string tikzPicture(const StateGraph& graph, const LaidOutGraph& laid,
                        const std::string& title);

} // namespace bandomat

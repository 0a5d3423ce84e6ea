// A state diagram as a TikZ picture for LaTeX, drawn at the positions of Graphviz's layout.
#pragma once

#include "cli/graphviz_layout.h"

#include <string>

namespace bandomat {

// The whole picture, from \begin{tikzpicture} to \end{tikzpicture}, in UTF-8.
std::string tikzPicture(const StateGraph& graph, const LaidOutGraph& laid);

} // namespace bandomat

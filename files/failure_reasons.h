// Why a machine file did not load or save, as a German sentence (UTF-8, without a full stop, as
// the window's boxes have none): the reader and the writer find the cause, these functions put
// it into the user's words for the window's boxes and for bandomat-cli alike.
#pragma once

#include "files/tur_reader.h"
#include "files/tur_writer.h"

#include <string>

namespace bandomat {

// Why the file at `path` did not load: the line and what is wrong with it, or the system's
// reason for a file that cannot be read at all. Empty for a problem of kind None.
std::string loadFailureReason(const ReadProblem& problem, const std::string& path);

// Why a machine read completely still did not load in the window: the text on `line` is longer
// than any box of the window holds (`limit` characters).
std::string textTooLongReason(int line, int limit);

// Why the machine was not saved to `path`: the system's reason, or the text that a machine
// file cannot hold and where the window shows it. Empty for a problem of kind None.
std::string saveFailureReason(const WriteProblem& problem, const std::string& path);

} // namespace bandomat

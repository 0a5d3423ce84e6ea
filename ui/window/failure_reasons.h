// The second line of the boxes that report a failed load or save: what went wrong, as a
// German sentence (without a full stop, as the boxes' own texts have none). The reader and the
// writer of files/ find the cause; this unit puts it into the user's words.
#pragma once

#include "files/tur_reader.h"
#include "files/tur_writer.h"

#include <QString>

namespace bandomat {

// Why the file at `path` did not load: the line and what is wrong with it, or the system's
// reason for a file that cannot be read at all.
QString loadFailureReason(const ReadProblem& problem, const QString& path);

// Why a machine read completely still did not load: the text on `line` is longer than any
// box of the window holds (`limit` characters).
QString textTooLongReason(int line, int limit);

// Why the machine was not saved to `path`: the system's reason, or the text that a machine
// file cannot hold and where the window shows it.
QString saveFailureReason(const WriteProblem& problem, const QString& path);

} // namespace bandomat

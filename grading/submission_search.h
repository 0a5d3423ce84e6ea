// The machines of a teacher's folder or of Moodle's zip ("Alle Abgaben herunterladen"), read in
// place, never unpacked to disk. At the top: the .tur files (the extension in any case of
// letters) and Moodle's submissions, as folders ("Name_12345_assignsubmission_file_/...") or
// flat ("Name_12345_assignsubmission_file_anna.tur"). Inside a submission: every sub-folder, and
// every zip a pupil handed in; a machine is a ".tur" or ".tur.txt" file in any case of letters.
// A machine in a zip is named by where it is: "abgaben.zip/Anna Berg_101_..._/anna.tur".
#pragma once

#include "grading/machine_input.h"
#include "grading/zip_archive.h"

#include <string>
#include <string_view>
#include <vector>

namespace bandomat::grading {

struct SubmissionSearch {
    std::vector<std::string> machines; // in the order found
    // The submissions in which no machine is found: the one file handed in, or the
    // submission's folder (or its name's common part, in the flat layout) for several.
    std::vector<std::string> withoutMachine;
    UnpackedMachines unpacked; // the machines read from inside zips, by path
    bool archive = false;      // the place searched is a zip
    std::string error;         // the search stopped (a zip bomb, an unsafe or damaged download)
};

// A submission in which no machine is found, as the reports name it:
// "keine Maschine gefunden: carla.zip".
std::string withoutMachineText(const std::string& name);

// Whether a name is a machine's inside a submission: ".tur" or ".tur.txt", in any case.
bool isSubmittedMachineName(std::string_view name);

// Searches the folder, or the zip, at `path`; `budget` bounds what its zips unpack.
SubmissionSearch searchSubmissions(const std::string& path, UnpackBudget& budget);

} // namespace bandomat::grading

// The machine files a teacher names: files as they are, and for a folder every .tur file in it
// (the extension in any case of letters, not in deeper folders) and in the sub-folders of a
// Moodle download ("Name_12345_assignsubmission_file_"), in the order a German file manager
// shows them: case ignored, Ä with A, Ö with O, Ü with U, ß as ss.
#pragma once

#include <string>
#include <vector>

namespace bandomat::grading {

struct MachineFiles {
    std::vector<std::string> paths;
    std::string error; // a folder without a machine file, in German; empty otherwise
};

MachineFiles machineFilesOf(const std::vector<std::string>& arguments);

// Whether `a` comes before `b` as a German file manager sorts names.
bool germanNameBefore(const std::string& a, const std::string& b);

// A name as a terminal may show it: control characters as \x1b and the like, the rest as it is.
std::string shownName(const std::string& name);

} // namespace bandomat::grading

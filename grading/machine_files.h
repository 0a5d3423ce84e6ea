// The machine files a teacher names: files as they are, and for a folder every .tur file in it
// (the extension in any case of letters, not in deeper folders) and in the sub-folders of a
// Moodle download ("Name_12345_assignsubmission_file_"), in the order a German file manager
// shows them (germanNameBefore).
#pragma once

#include <string>
#include <vector>

namespace bandomat::grading {

struct MachineFiles {
    std::vector<std::string> paths;
    std::string error; // a folder without a machine file, in German; empty otherwise
};

MachineFiles machineFilesOf(const std::vector<std::string>& arguments);

// Whether `a` comes before `b` as a German file manager sorts names: case ignored, Ä with A,
// Ö with O, Ü with U, ß as ss, and a run of digits by its number ("m2" before "m10").
bool germanNameBefore(const std::string& a, const std::string& b);

} // namespace bandomat::grading

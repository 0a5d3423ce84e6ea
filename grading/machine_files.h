// The machine files a teacher names: files as they are, and for a folder or Moodle's zip every
// .tur file in it (the extension in any case of letters, not in deeper folders) and every
// machine of a Moodle submission ("Name_12345_assignsubmission_file_", see submission_search.h),
// in the order a German file manager shows them (germanNameBefore). A machine inside a zip has
// a path through it ("abgaben.zip/Anna_..._/anna.tur").
#pragma once

#include "grading/machine_input.h"

#include <memory>
#include <string>
#include <vector>

namespace bandomat::grading {

struct MachineFiles {
    std::vector<std::string> paths;
    // The submissions in which no machine is found (the file handed in, or the submission).
    std::vector<std::string> withoutMachine;
    // The machines of paths into zips, read by the search already: for checkClass and
    // compareWithModel.
    std::shared_ptr<const UnpackedMachines> unpacked;
    std::string error; // a folder without a machine file or an unreadable zip, in German; empty
                       // otherwise
};

MachineFiles machineFilesOf(const std::vector<std::string>& arguments);

// Whether `a` comes before `b` as a German file manager sorts names: case ignored, Ä with A,
// Ö with O, Ü with U, ß as ss, and a run of digits by its number ("m2" before "m10").
bool germanNameBefore(const std::string& a, const std::string& b);

} // namespace bandomat::grading

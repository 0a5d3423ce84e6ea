// Makes tests/cli/moodle/abgaben.zip, a download as Moodle's "Alle Abgaben herunterladen" gives
// it, for the pupils of the grading sheets in tests/cli/moodle: a folder per submission, Anna's
// machine as it is, Ben's as ben.tur.txt, Carla's zip with notes and no machine, Emil's zip
// with his machine in a folder, and Greta (who has no sheet row) with hers in a folder. Dana
// handed in nothing, so Moodle has no folder of hers.
// Usage: TZ=UTC make_moodle_zip tests/cli/class tests/cli/moodle/abgaben.zip (zip dates are local)
#include "tests/support/file_fixtures.h"
#include "tests/support/zip_maker.h"

#include <iostream>

int main(int argc, char** argv) {
    using namespace bandomat::testing;
    if (argc != 3) {
        std::cerr << "usage: make_moodle_zip CLASS_FOLDER OUTPUT.zip\n";
        return 2;
    }
    const std::string folder = argv[1];
    const std::string right = readBytes(folder + "/richtig.tur");
    const std::string wrong = readBytes(folder + "/falsch.tur");
    const std::string carla = makeZip({{"notizen.txt", "Die Maschine kommt noch.\n"}});
    const std::string emil = makeZip({{"Emil/", ""}, {"Emil/emil.tur", right}});
    writeBytes(argv[2], makeZip({
                            {"Anna Berg_101_assignsubmission_file_/anna.tur", right},
                            {"Ben Çelik_102_assignsubmission_file_/ben.tur.txt", wrong},
                            {"Carla Dorn_104_assignsubmission_file_/carla.zip", carla},
                            {"Emil Fink_105_assignsubmission_file_/emil.zip", emil},
                            {"Greta Hahn_107_assignsubmission_file_/Abgabe/greta.tur", wrong},
                        }));
    return 0;
}

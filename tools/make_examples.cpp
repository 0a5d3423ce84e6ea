// Writes every example machine of tools/example_machines.cpp as <folder>/<name>.tur with the
// program's own writer. Run it after changing an example and commit examples/*.tur with the
// change (`cmake --build <dir> --target examples` writes them into examples/); the example
// tests fail while the committed files differ from what this writes.
#include "files/tur_writer.h"
#include "tools/example_machines.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_examples <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    int failures = 0;
    for (const bandomat::ExampleMachine& example : bandomat::exampleMachines()) {
        const std::string path = folder + "/" + example.fileName;
        std::string error;
        if (bandomat::writeMachineFile(path, example.machine, &error)) {
            std::printf("%s  %s\n", path.c_str(), example.title.c_str());
        } else {
            std::fprintf(stderr, "make_examples: %s: %s\n", path.c_str(), error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

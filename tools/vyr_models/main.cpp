// Writes the empty model tables of every company table class into a folder
// (the data root's "Modelos/"): vyr_models FOLDER.
#include <cstdio>
#include <exception>
#include <string_view>

#include "data/models.h"

int main(int argc, char** argv) {
    // No option is known: an argument that looks like one is never taken
    // for the folder to create.
    const std::string_view argument = argc == 2 ? argv[1] : "";
    if (argument == "-h" || argument == "--help") {
        std::printf("usage: %s FOLDER\n", argv[0]);
        return 0;
    }
    if (argc != 2 || argument.empty() || argument.front() == '-') {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const auto made = vyr::data::makeModels(argv[1]);
        std::printf("%zu model tables written in %s\n", made.size(), argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}

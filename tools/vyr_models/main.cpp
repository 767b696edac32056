// Writes the empty model tables of every company table class into a folder
// (the data root's "Modelos/"): vyr_models FOLDER.
#include <cstdio>
#include <exception>

#include "data/models.h"

int main(int argc, char** argv) {
    if (argc != 2) {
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

// The transfer program: started with a company number, it opens that company
// and shows the transfer window. Without a number, or with 0, it ends at once.
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    long company = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (company <= 0) return 0;
    return 0;
}

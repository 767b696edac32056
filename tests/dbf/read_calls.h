#pragma once

#include <fstream>
#include <string>

namespace vyr::dbf::test {

// Read calls this process has made so far (/proc/self/io), -1 when unknown.
inline long long readCalls() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value)
        if (name == "syscr:") return value;
    return -1;
}

// The read calls `moves` makes, those of looking at the count left out.
template <class Moves>
long long readCallsOf(Moves moves) {
    const long long start = readCalls();
    const long long looking = readCalls() - start;
    const long long before = readCalls();
    moves();
    return readCalls() - before - looking;
}

}  // namespace vyr::dbf::test

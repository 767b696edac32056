#pragma once

#include <string>
#include <vector>

namespace vyr::test {

// Runs a program with its arguments (no shell) and answers its exit status;
// `output` receives what it wrote to standard output and standard error.
int runProgram(const std::vector<std::string>& argv, std::string& output,
               const std::string& input = {});

// The output of a program that must end with status 0; a failure is
// reported with what it wrote.
std::string outputOf(const std::vector<std::string>& argv);

// Runs a Python script with Debian's interpreter (which has the dbfread and
// dbf modules), the extra arguments following the script.
int runPython(const std::string& script, const std::vector<std::string>& args, std::string& output);

}  // namespace vyr::test

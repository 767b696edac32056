#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::shell {

// Small facts of the installation the maintenance commands share.

// The folder `relative` of the data root (found without regard to case; as
// given when missing), ending in "/".
std::string dataFolder(std::string_view relative);
// The file or folder exists (found without regard to case).
bool present(std::string_view path);
// Deletes the file when it exists (found without regard to case).
void removeFile(std::string_view path);

// A record of the company list "Comun/Empresas", in the list's natural order.
struct ListedCompany {
    std::uint32_t record = 0;
    int number = 0;
    std::string name;  // trimmed
};
// Every record of the company list; none when it cannot be read.
std::vector<ListedCompany> listedCompanies();

// The instance holds, or has just agreed to take, the program-wide exclusive
// administrator mode (the connection asks or refuses with its own messages).
// Without a network connection nobody has signed in: refused with a message.
bool exclusiveAdministrator();

}  // namespace vyr::shell

#pragma once

#include <sodium.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shell/shell_host.h"
#include "shell/update_checker.h"
#include "shell_root.h"

namespace vyr::test {

std::string hex(const unsigned char* bytes, std::size_t size);
std::string readAll(const std::filesystem::path& file);

// An installation holding an update key, an exclusive administrator signed in
// and a fake server: archives are made, signed with the key (or not) and
// served from a map of addresses; no real server is asked.
class UpdateRoot : public ShellRoot {
public:
    UpdateRoot();
    ~UpdateRoot();

    // An archive of {entry name, content} in the root's "descargas/", signed
    // when `sign`.
    std::filesystem::path archive(const std::string& name,
                                  const std::map<std::string, std::string>& entries,
                                  bool sign = true);
    std::string signatureOf(const std::filesystem::path& file);

    shell::ShellHost host;
    int menus = 0;
    std::map<std::string, std::string> server;
    std::vector<std::string> fetched;

private:
    unsigned char publicKey_[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey_[crypto_sign_SECRETKEYBYTES];
    shell::UpdateFetcher previousFetcher_;
};

}  // namespace vyr::test

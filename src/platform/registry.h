#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::platform {

// The predefined roots of the Windows registry.
enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig, DynData };
// "HKEY_CURRENT_USER" and the like.
const char* registryRootName(RegistryRoot root);

// One value: a text (REG_SZ or REG_EXPAND_SZ), a 32-bit number (REG_DWORD) or
// bytes (REG_BINARY, kept in `text`).
struct RegistryValue {
    enum class Type { String, ExpandString, Dword, Binary };
    Type type = Type::String;
    std::string text;
    std::uint32_t number = 0;
};

// A stand-in for the Windows registry: keys and values kept in one INI file
// (by default "registry.ini" in the program's configuration folder), one
// section per key named by its root and path ("[HKEY_CURRENT_USER\Software\X]"),
// one "name=type:value" line per value.
//
// Key paths are Windows-1252 texts whose components are separated by "\"
// (empty components ignored); key and value names compare without regard to
// case and keep the spelling they were created with. The empty value name is
// the key's default value. Sub-keys enumerate in alphabetical order, ignoring
// case.
//
// Each operation reads the file, works and, when it changed something,
// replaces the file at once (written aside, then renamed; permissions 0600),
// under a lock file, so several objects and processes share one registry and
// no object holds anything open between calls. Operations answer a Windows
// status code: kSuccess, kNotFound for a missing key or value, kAccessDenied
// when a key to delete still has sub-keys or the file cannot be written.
class Registry {
public:
    static constexpr long kSuccess = 0;
    static constexpr long kNotFound = 2;
    static constexpr long kAccessDenied = 5;

    // The default file: programConfigFolder() / "registry.ini".
    static std::filesystem::path defaultFile();

    explicit Registry(std::filesystem::path file = defaultFile());
    const std::filesystem::path& file() const { return file_; }

    // kSuccess when the key exists (a root always does).
    long openKey(RegistryRoot root, std::string_view key) const;
    // Creates the key and the keys above it; an existing key is kept.
    long createKey(RegistryRoot root, std::string_view key);
    long readValue(RegistryRoot root, std::string_view key, std::string_view name,
                   RegistryValue& value) const;
    // Creates the key when it is missing; replaces a value of the same name.
    long writeValue(RegistryRoot root, std::string_view key, std::string_view name,
                    const RegistryValue& value);
    long writeString(RegistryRoot root, std::string_view key, std::string_view name,
                     std::string_view text);
    long writeDword(RegistryRoot root, std::string_view key, std::string_view name,
                    std::uint32_t number);
    // Names of the direct sub-keys / of the values of the key.
    long subKeys(RegistryRoot root, std::string_view key, std::vector<std::string>& names) const;
    long valueNames(RegistryRoot root, std::string_view key, std::vector<std::string>& names) const;
    long deleteValue(RegistryRoot root, std::string_view key, std::string_view name);
    // Refuses (kAccessDenied) a key that still has sub-keys, and a root.
    long deleteKey(RegistryRoot root, std::string_view key);
    // Every change is already on disk when its operation returns; this only
    // checks that the root can be reached.
    long flush(RegistryRoot root) const;

private:
    std::filesystem::path file_;
};

}  // namespace vyr::platform

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace vyr::common {

// The predefined root handles, with their Windows values.
inline constexpr std::uint32_t HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001;
inline constexpr std::uint32_t HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr std::uint32_t HKEY_USERS = 0x80000003;
inline constexpr std::uint32_t HKEY_PERFORMANCE_DATA = 0x80000004;
inline constexpr std::uint32_t HKEY_CURRENT_CONFIG = 0x80000005;
inline constexpr std::uint32_t HKEY_DYN_DATA = 0x80000006;

// The status of a read whose value does not fit the buffer given.
inline constexpr long ERROR_MORE_DATA = 234;

// Typed access to the registry (the platform's stand-in): one root, an
// optional working sub-key prefixed to every sub-key argument, and the status
// of the last operation (0 success, else a Windows error code: 2 not found,
// 5 access denied). Every operation opens what it needs and closes it again,
// so the object holds nothing open between calls. Nothing is thrown or shown:
// failed reads answer empty values.
class CLASS_REGISTRY_ {
public:
    // Root HKEY_LOCAL_MACHINE, no working sub-key, over the given registry
    // file (the user's registry by default).
    explicit CLASS_REGISTRY_(std::filesystem::path file = platform::Registry::defaultFile());
    virtual ~CLASS_REGISTRY_() = default;

    const std::string& WORKING_SUBKEY() const { return workingSubkey_; }
    // Trims blanks, then leading and trailing "\" (keeping one character).
    void WORKING_SUBKEY(std::string_view subkey);
    std::uint32_t HKEY() const { return root_; }
    // Accepts the six predefined roots other than HKEY_PERFORMANCE_DATA; any
    // other value stores HKEY_LOCAL_MACHINE.
    void HKEY(std::uint32_t root);
    long LASTERROR() const { return lastError_; }
    void LASTERROR(long status) { lastError_ = status; }

    // The working sub-key joined with the cleaned argument.
    std::string BUILD_FULL_SUBKEY(std::string_view subkey) const;
    // A plain string value (REG_SZ) without trailing blanks; "" for a value
    // of another type (status 0) or a missing key or value. A value longer
    // than 2047 characters answers its first 2047 with status
    // ERROR_MORE_DATA.
    std::string GETSTRING(std::string_view subkey, std::string_view name);
    // A 32-bit number value (REG_DWORD); 0 otherwise. A value that takes more
    // than 4 bytes (a text of four characters or more) answers 0 with status
    // ERROR_MORE_DATA.
    std::uint32_t GETINT(std::string_view subkey, std::string_view name);
    long CREATEKEY(std::string_view subkey);
    long CREATESUBKEY(std::string_view subkey) { return CREATEKEY(subkey); }
    // Values of 2047 characters or more are cut to their first 2046.
    long WRITESTRING(std::string_view subkey, std::string_view name, std::string_view value);
    long WRITEINT(std::string_view subkey, std::string_view name, std::uint32_t value);
    // The names of the key's sub-keys (not of its values).
    std::vector<std::string> GET_SUBKEY_VALUENAMES(std::string_view subkey);
    long DELETEVALUE(std::string_view subkey, std::string_view name);
    long DELETEVALUENAME(std::string_view subkey, std::string_view name) {
        return DELETEVALUE(subkey, name);
    }
    // Refused (5) while the key has sub-keys.
    long DELETESUBKEY(std::string_view subkey);
    long FLUSH();

private:
    platform::RegistryRoot rootKind() const;

    std::string workingSubkey_;
    long lastError_ = 0;
    std::uint32_t root_ = HKEY_LOCAL_MACHINE;
    platform::Registry registry_;
};

// The same with the root fixed at creation.
class CLASS_HKCR : public CLASS_REGISTRY_ {
public:
    explicit CLASS_HKCR(std::filesystem::path file = platform::Registry::defaultFile())
        : CLASS_REGISTRY_(std::move(file)) {
        HKEY(HKEY_CLASSES_ROOT);
    }
};
class CLASS_HKCU : public CLASS_REGISTRY_ {
public:
    explicit CLASS_HKCU(std::filesystem::path file = platform::Registry::defaultFile())
        : CLASS_REGISTRY_(std::move(file)) {
        HKEY(HKEY_CURRENT_USER);
    }
};
class CLASS_HKLM : public CLASS_REGISTRY_ {
public:
    explicit CLASS_HKLM(std::filesystem::path file = platform::Registry::defaultFile())
        : CLASS_REGISTRY_(std::move(file)) {
        HKEY(HKEY_LOCAL_MACHINE);
    }
};

}  // namespace vyr::common

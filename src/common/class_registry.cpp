#include "common/class_registry.h"

#include "runtime/text.h"

namespace vyr::common {

namespace {

// Blanks trimmed, then "\" removed from the end and from the start while at
// least two characters remain.
std::string cleanSubkey(std::string_view s) {
    s = runtime::alltrim(s);
    while (s.size() >= 2 && s.back() == '\\') s.remove_suffix(1);
    while (s.size() >= 2 && s.front() == '\\') s.remove_prefix(1);
    return std::string(s);
}

// The bytes a value takes as the registry answers it: texts with their
// terminating NUL.
std::size_t dataSize(const platform::RegistryValue& v) {
    switch (v.type) {
        case platform::RegistryValue::Type::String:
        case platform::RegistryValue::Type::ExpandString:
            return v.text.size() + 1;
        case platform::RegistryValue::Type::Dword:
            return 4;
        case platform::RegistryValue::Type::Binary:
            return v.text.size();
    }
    return v.text.size();
}

constexpr std::size_t kStringBuffer = 2048;
constexpr std::size_t kIntBuffer = 4;

}  // namespace

CLASS_REGISTRY_::CLASS_REGISTRY_(std::filesystem::path file) : registry_(std::move(file)) {}

void CLASS_REGISTRY_::WORKING_SUBKEY(std::string_view subkey) {
    workingSubkey_ = cleanSubkey(subkey);
}

void CLASS_REGISTRY_::HKEY(std::uint32_t root) {
    switch (root) {
        case HKEY_CLASSES_ROOT:
        case HKEY_CURRENT_USER:
        case HKEY_LOCAL_MACHINE:
        case HKEY_USERS:
        case HKEY_CURRENT_CONFIG:
        case HKEY_DYN_DATA:
            root_ = root;
            break;
        default:
            root_ = HKEY_LOCAL_MACHINE;
    }
}

platform::RegistryRoot CLASS_REGISTRY_::rootKind() const {
    switch (root_) {
        case HKEY_CLASSES_ROOT:
            return platform::RegistryRoot::ClassesRoot;
        case HKEY_CURRENT_USER:
            return platform::RegistryRoot::CurrentUser;
        case HKEY_USERS:
            return platform::RegistryRoot::Users;
        case HKEY_CURRENT_CONFIG:
            return platform::RegistryRoot::CurrentConfig;
        case HKEY_DYN_DATA:
            return platform::RegistryRoot::DynData;
        default:
            return platform::RegistryRoot::LocalMachine;
    }
}

std::string CLASS_REGISTRY_::BUILD_FULL_SUBKEY(std::string_view subkey) const {
    std::string s = cleanSubkey(subkey);
    if (s == "\\") s.clear();
    if (s.empty()) return workingSubkey_;
    if (workingSubkey_.empty()) return std::string(runtime::alltrim(s));
    return workingSubkey_ + "\\" + s;
}

std::string CLASS_REGISTRY_::GETSTRING(std::string_view subkey, std::string_view name) {
    platform::RegistryValue v;
    lastError_ = registry_.readValue(rootKind(), BUILD_FULL_SUBKEY(subkey), name, v);
    if (lastError_ != platform::Registry::kSuccess) return {};
    // The value is read into a buffer of 2,048 bytes: a value that needs more
    // (a text of 2,048 characters or more, with its NUL) is reported as more
    // data, and what fitted is answered.
    if (dataSize(v) > kStringBuffer) lastError_ = ERROR_MORE_DATA;
    if (v.type != platform::RegistryValue::Type::String) return {};
    if (v.text.size() > kStringBuffer - 1) v.text.resize(kStringBuffer - 1);
    return std::string(runtime::rtrim(v.text));
}

std::uint32_t CLASS_REGISTRY_::GETINT(std::string_view subkey, std::string_view name) {
    platform::RegistryValue v;
    lastError_ = registry_.readValue(rootKind(), BUILD_FULL_SUBKEY(subkey), name, v);
    if (lastError_ != platform::Registry::kSuccess) return 0;
    // Read into 4 bytes: a value of any type that needs more (a text of four
    // characters or more, with its NUL) is reported as more data.
    if (dataSize(v) > kIntBuffer) lastError_ = ERROR_MORE_DATA;
    return v.type == platform::RegistryValue::Type::Dword ? v.number : 0;
}

long CLASS_REGISTRY_::CREATEKEY(std::string_view subkey) {
    return lastError_ = registry_.createKey(rootKind(), BUILD_FULL_SUBKEY(subkey));
}

long CLASS_REGISTRY_::WRITESTRING(std::string_view subkey, std::string_view name,
                                  std::string_view value) {
    if (value.size() >= 2047) value = value.substr(0, 2046);
    const std::string key = BUILD_FULL_SUBKEY(subkey);
    lastError_ = registry_.createKey(rootKind(), key);
    if (lastError_ != platform::Registry::kSuccess) return lastError_;
    return lastError_ = registry_.writeString(rootKind(), key, name, value);
}

long CLASS_REGISTRY_::WRITEINT(std::string_view subkey, std::string_view name,
                               std::uint32_t value) {
    const std::string key = BUILD_FULL_SUBKEY(subkey);
    lastError_ = registry_.createKey(rootKind(), key);
    if (lastError_ != platform::Registry::kSuccess) return lastError_;
    return lastError_ = registry_.writeDword(rootKind(), key, name, value);
}

std::vector<std::string> CLASS_REGISTRY_::GET_SUBKEY_VALUENAMES(std::string_view subkey) {
    std::vector<std::string> names;
    lastError_ = registry_.subKeys(rootKind(), BUILD_FULL_SUBKEY(subkey), names);
    if (lastError_ != platform::Registry::kSuccess) names.clear();
    return names;
}

long CLASS_REGISTRY_::DELETEVALUE(std::string_view subkey, std::string_view name) {
    const std::string key = BUILD_FULL_SUBKEY(subkey);
    lastError_ = registry_.openKey(rootKind(), key);
    if (lastError_ != platform::Registry::kSuccess) return lastError_;
    return lastError_ = registry_.deleteValue(rootKind(), key, name);
}

long CLASS_REGISTRY_::DELETESUBKEY(std::string_view subkey) {
    return lastError_ = registry_.deleteKey(rootKind(), BUILD_FULL_SUBKEY(subkey));
}

long CLASS_REGISTRY_::FLUSH() { return lastError_ = registry_.flush(rootKind()); }

}  // namespace vyr::common

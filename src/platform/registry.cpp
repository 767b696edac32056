#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/durable_file.h"
#include "platform/special_folders.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::array<RegistryRoot, 6> kRoots = {
    RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser,   RegistryRoot::LocalMachine,
    RegistryRoot::Users,       RegistryRoot::CurrentConfig, RegistryRoot::DynData};

struct Node {
    std::string name;
    // Keyed by the upper-case name, so enumeration ignores case.
    std::map<std::string, std::unique_ptr<Node>> children;
    std::vector<std::pair<std::string, RegistryValue>> values;

    Node* child(std::string_view n) const {
        auto it = children.find(runtime::upper(n));
        return it == children.end() ? nullptr : it->second.get();
    }
    std::pair<std::string, RegistryValue>* value(std::string_view n) {
        const std::string wanted = runtime::upper(n);
        for (auto& v : values)
            if (runtime::upper(v.first) == wanted) return &v;
        return nullptr;
    }
};

std::vector<std::string> splitKey(std::string_view key) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : key) {
        if (c == '\\') {
            if (!current.empty()) parts.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

// Percent-encodes '%', control bytes and the bytes in `special`.
std::string encode(std::string_view s, std::string_view special) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string r;
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || c == '%' || special.find(c) != std::string_view::npos) {
            r.push_back('%');
            r.push_back(kHex[u >> 4]);
            r.push_back(kHex[u & 15]);
        } else {
            r.push_back(c);
        }
    }
    return r;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string decode(std::string_view s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        int hi = 0, lo = 0;
        if (s[i] == '%' && i + 2 < s.size() && (hi = hexDigit(s[i + 1])) >= 0 &&
            (lo = hexDigit(s[i + 2])) >= 0) {
            r.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            r.push_back(s[i]);
        }
    }
    return r;
}

// Value names may not start like a section, a comment or the default name,
// nor hold "=", and keep leading and trailing blanks.
std::string encodeName(std::string_view name) {
    if (name.empty()) return "@";
    std::string r = encode(name, "=");
    if (r.front() == '[' || r.front() == ';' || r.front() == '#' || r.front() == '@' ||
        r.front() == ' ')
        r = encode(std::string_view(r).substr(0, 1), "[;#@ ") + r.substr(1);
    if (r.back() == ' ') r = r.substr(0, r.size() - 1) + "%20";
    return r;
}

class Store {
public:
    Store() {
        for (RegistryRoot r : kRoots) roots_[r].name = registryRootName(r);
    }

    Node& root(RegistryRoot r) { return roots_[r]; }

    Node* find(RegistryRoot r, std::string_view key) {
        Node* n = &roots_[r];
        for (const std::string& part : splitKey(key))
            if (!(n = n->child(part))) return nullptr;
        return n;
    }

    Node& create(RegistryRoot r, std::string_view key) {
        Node* n = &roots_[r];
        for (const std::string& part : splitKey(key)) {
            auto& slot = n->children[runtime::upper(part)];
            if (!slot) {
                slot = std::make_unique<Node>();
                slot->name = part;
            }
            n = slot.get();
        }
        return *n;
    }

    void parse(std::istream& in) {
        Node* current = nullptr;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == ';' || line[0] == '#') continue;
            if (line[0] == '[') {
                current = section(line);
                continue;
            }
            const auto eq = line.find('=');
            if (!current || eq == std::string::npos) continue;
            std::string name = line.substr(0, eq);
            name = name == "@" ? std::string() : decode(name);
            if (auto v = parseValue(std::string_view(line).substr(eq + 1)))
                current->values.emplace_back(std::move(name), std::move(*v));
        }
    }

    void write(std::ostream& out) const {
        for (const auto& [r, node] : roots_) writeNode(out, node, node.name);
    }

private:
    Node* section(const std::string& line) {
        const auto close = line.rfind(']');
        if (close == std::string::npos) return nullptr;
        std::vector<std::string> parts = splitKey(line.substr(1, close - 1));
        if (parts.empty()) return nullptr;
        for (RegistryRoot r : kRoots) {
            if (parts[0] != registryRootName(r)) continue;
            Node* n = &roots_[r];
            for (std::size_t i = 1; i < parts.size(); ++i) {
                const std::string name = decode(parts[i]);
                auto& slot = n->children[runtime::upper(name)];
                if (!slot) {
                    slot = std::make_unique<Node>();
                    slot->name = name;
                }
                n = slot.get();
            }
            return n;
        }
        return nullptr;
    }

    static std::optional<RegistryValue> parseValue(std::string_view text) {
        const auto colon = text.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        const std::string_view type = text.substr(0, colon), data = text.substr(colon + 1);
        RegistryValue v;
        if (type == "sz" || type == "expand_sz" || type == "hex") {
            v.type = type == "sz"          ? RegistryValue::Type::String
                     : type == "expand_sz" ? RegistryValue::Type::ExpandString
                                           : RegistryValue::Type::Binary;
            v.text = decode(data);
        } else if (type == "dword") {
            v.type = RegistryValue::Type::Dword;
            try {
                v.number = static_cast<std::uint32_t>(std::stoul(std::string(data)));
            } catch (const std::exception&) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
        return v;
    }

    static void writeNode(std::ostream& out, const Node& node, const std::string& path) {
        out << '[' << path << "]\n";
        for (const auto& [name, v] : node.values) {
            out << encodeName(name) << '=';
            switch (v.type) {
                case RegistryValue::Type::String:
                    out << "sz:" << encode(v.text, "");
                    break;
                case RegistryValue::Type::ExpandString:
                    out << "expand_sz:" << encode(v.text, "");
                    break;
                case RegistryValue::Type::Binary:
                    out << "hex:" << encode(v.text, "");
                    break;
                case RegistryValue::Type::Dword:
                    out << "dword:" << v.number;
                    break;
            }
            out << '\n';
        }
        out << '\n';
        for (const auto& [key, child] : node.children)
            writeNode(out, *child, path + '\\' + encode(child->name, "]\\"));
    }

    std::map<RegistryRoot, Node> roots_;
};

// Holds the registry's lock file locked (shared or exclusive) while it lives.
class FileLock {
public:
    FileLock(const fs::path& file, bool exclusive) {
        std::error_code ec;
        if (exclusive) fs::create_directories(file.parent_path(), ec);
        fs::path lock = file;
        lock += ".lock";
        fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0)
            while (::flock(fd_, exclusive ? LOCK_EX : LOCK_SH) < 0 && errno == EINTR) {
            }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

Store load(const fs::path& file) {
    Store s;
    std::ifstream in(file, std::ios::binary);
    if (in) s.parse(in);
    return s;
}

long save(const Store& s, const fs::path& file) {
    std::ostringstream text;
    s.write(text);
    try {
        replaceFileDurably(file, text.str(), true);
    } catch (const runtime::Error&) {
        return Registry::kAccessDenied;
    }
    return Registry::kSuccess;
}

}  // namespace

const char* registryRootName(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::ClassesRoot:
            return "HKEY_CLASSES_ROOT";
        case RegistryRoot::CurrentUser:
            return "HKEY_CURRENT_USER";
        case RegistryRoot::LocalMachine:
            return "HKEY_LOCAL_MACHINE";
        case RegistryRoot::Users:
            return "HKEY_USERS";
        case RegistryRoot::CurrentConfig:
            return "HKEY_CURRENT_CONFIG";
        case RegistryRoot::DynData:
            return "HKEY_DYN_DATA";
    }
    return "HKEY_LOCAL_MACHINE";
}

fs::path Registry::defaultFile() { return programConfigFolder() / "registry.ini"; }

Registry::Registry(fs::path file) : file_(std::move(file)) {}

long Registry::openKey(RegistryRoot root, std::string_view key) const {
    FileLock lock(file_, false);
    Store s = load(file_);
    return s.find(root, key) ? kSuccess : kNotFound;
}

long Registry::createKey(RegistryRoot root, std::string_view key) {
    FileLock lock(file_, true);
    Store s = load(file_);
    if (s.find(root, key)) return kSuccess;
    s.create(root, key);
    return save(s, file_);
}

long Registry::readValue(RegistryRoot root, std::string_view key, std::string_view name,
                         RegistryValue& value) const {
    FileLock lock(file_, false);
    Store s = load(file_);
    Node* n = s.find(root, key);
    if (!n) return kNotFound;
    auto* v = n->value(name);
    if (!v) return kNotFound;
    value = v->second;
    return kSuccess;
}

long Registry::writeValue(RegistryRoot root, std::string_view key, std::string_view name,
                          const RegistryValue& value) {
    FileLock lock(file_, true);
    Store s = load(file_);
    Node& n = s.create(root, key);
    if (auto* v = n.value(name))
        v->second = value;
    else
        n.values.emplace_back(std::string(name), value);
    return save(s, file_);
}

long Registry::writeString(RegistryRoot root, std::string_view key, std::string_view name,
                           std::string_view text) {
    RegistryValue v;
    v.type = RegistryValue::Type::String;
    v.text = std::string(text);
    return writeValue(root, key, name, v);
}

long Registry::writeDword(RegistryRoot root, std::string_view key, std::string_view name,
                          std::uint32_t number) {
    RegistryValue v;
    v.type = RegistryValue::Type::Dword;
    v.number = number;
    return writeValue(root, key, name, v);
}

long Registry::subKeys(RegistryRoot root, std::string_view key,
                       std::vector<std::string>& names) const {
    names.clear();
    FileLock lock(file_, false);
    Store s = load(file_);
    Node* n = s.find(root, key);
    if (!n) return kNotFound;
    for (const auto& [upperName, child] : n->children) names.push_back(child->name);
    return kSuccess;
}

long Registry::valueNames(RegistryRoot root, std::string_view key,
                          std::vector<std::string>& names) const {
    names.clear();
    FileLock lock(file_, false);
    Store s = load(file_);
    Node* n = s.find(root, key);
    if (!n) return kNotFound;
    for (const auto& v : n->values) names.push_back(v.first);
    return kSuccess;
}

long Registry::deleteValue(RegistryRoot root, std::string_view key, std::string_view name) {
    FileLock lock(file_, true);
    Store s = load(file_);
    Node* n = s.find(root, key);
    if (!n) return kNotFound;
    auto* v = n->value(name);
    if (!v) return kNotFound;
    n->values.erase(n->values.begin() + (v - n->values.data()));
    return save(s, file_);
}

long Registry::deleteKey(RegistryRoot root, std::string_view key) {
    FileLock lock(file_, true);
    Store s = load(file_);
    std::vector<std::string> parts = splitKey(key);
    if (parts.empty()) return kAccessDenied;
    const std::string last = parts.back();
    parts.pop_back();
    Node* parent = &s.root(root);
    for (const std::string& part : parts)
        if (!(parent = parent->child(part))) return kNotFound;
    Node* n = parent->child(last);
    if (!n) return kNotFound;
    if (!n->children.empty()) return kAccessDenied;
    parent->children.erase(runtime::upper(last));
    return save(s, file_);
}

long Registry::flush(RegistryRoot root) const { return openKey(root, {}); }

}  // namespace vyr::platform

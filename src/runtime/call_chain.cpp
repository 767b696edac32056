#include "runtime/call_chain.h"

#include <cxxabi.h>
#include <dwarf.h>
#include <elf.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>

namespace vyr::runtime {

namespace {

constexpr int kMostLevels = 48;

// The module an address lies in: its file and the difference between where
// it was loaded and the addresses its file gives.
struct Module {
    std::string file;
    std::uintptr_t bias = 0;
};

std::optional<Module> moduleOf(std::uintptr_t address) {
    struct Search {
        std::uintptr_t address;
        std::optional<Module> found;
    } search{address, std::nullopt};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD) continue;
                const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
                if (s->address < start || s->address >= start + ph.p_memsz) continue;
                // The program itself comes without a name.
                const char* name = info->dlpi_name;
                s->found = Module{name && *name ? name : "/proc/self/exe", info->dlpi_addr};
                return 1;
            }
            return 0;
        },
        &search);
    return search.found;
}

// The function symbols of one ELF file, mapped while the names are read.
class SymbolTable {
public:
    explicit SymbolTable(const std::string& file) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(sizeof(ElfW(Ehdr)))) {
            void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE,
                             fd, 0);
            if (p != MAP_FAILED) {
                data_ = static_cast<const unsigned char*>(p);
                size_ = static_cast<std::size_t>(st.st_size);
            }
        }
        ::close(fd);
        if (data_) read();
    }
    ~SymbolTable() {
        if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
    }
    SymbolTable(const SymbolTable&) = delete;
    SymbolTable& operator=(const SymbolTable&) = delete;

    // The function holding file address `at`: its name and start.
    std::optional<std::pair<std::string_view, std::uintptr_t>> find(std::uintptr_t at) const {
        auto after =
            std::upper_bound(functions_.begin(), functions_.end(), at,
                             [](std::uintptr_t a, const Function& f) { return a < f.start; });
        if (after == functions_.begin()) return std::nullopt;
        const Function& f = *(after - 1);
        if (f.size != 0 && at >= f.start + f.size) return std::nullopt;
        return std::pair{f.name, f.start};
    }

private:
    struct Function {
        std::uintptr_t start;
        std::uintptr_t size;
        std::string_view name;
    };

    bool inside(std::uint64_t offset, std::uint64_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }

    void read() {
        ElfW(Ehdr) eh;
        std::memcpy(&eh, data_, sizeof eh);
        if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
            eh.e_shentsize != sizeof(ElfW(Shdr)) ||
            !inside(eh.e_shoff, std::uint64_t{eh.e_shnum} * sizeof(ElfW(Shdr))))
            return;
        auto section = [&](unsigned i) {
            ElfW(Shdr) sh;
            std::memcpy(&sh, data_ + eh.e_shoff + i * sizeof(ElfW(Shdr)), sizeof sh);
            return sh;
        };
        // The full table when the file keeps it, else the exported one.
        for (const std::uint32_t wanted : {SHT_SYMTAB, SHT_DYNSYM}) {
            for (unsigned i = 0; i < eh.e_shnum && functions_.empty(); ++i) {
                const ElfW(Shdr) sh = section(i);
                if (sh.sh_type != wanted || sh.sh_entsize != sizeof(ElfW(Sym)) ||
                    sh.sh_link >= eh.e_shnum || !inside(sh.sh_offset, sh.sh_size))
                    continue;
                const ElfW(Shdr) names = section(sh.sh_link);
                if (!inside(names.sh_offset, names.sh_size)) continue;
                const char* strings = reinterpret_cast<const char*>(data_ + names.sh_offset);
                for (std::uint64_t k = 0; k < sh.sh_size / sizeof(ElfW(Sym)); ++k) {
                    ElfW(Sym) sym;
                    std::memcpy(&sym, data_ + sh.sh_offset + k * sizeof sym, sizeof sym);
                    if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || sym.st_value == 0 ||
                        sym.st_shndx == SHN_UNDEF || sym.st_name >= names.sh_size)
                        continue;
                    const char* name = strings + sym.st_name;
                    const std::size_t length =
                        strnlen(name, static_cast<std::size_t>(names.sh_size - sym.st_name));
                    if (length == 0) continue;
                    functions_.push_back({sym.st_value, sym.st_size, {name, length}});
                }
            }
            if (!functions_.empty()) break;
        }
        std::sort(functions_.begin(), functions_.end(), [](const Function& a, const Function& b) {
            return a.start != b.start ? a.start < b.start : a.size > b.size;
        });
        // A label without a size that lies inside a routine (the start of a
        // piece another routine shares) would hide that routine's name.
        std::uintptr_t end = 0;
        std::erase_if(functions_, [&end](const Function& f) {
            if (f.size == 0) return f.start < end;
            end = std::max(end, f.start + f.size);
            return false;
        });
    }

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    std::vector<Function> functions_;
};

// The source lines of the modules loaded into this process, from the debug
// information each file carries itself (none is looked for elsewhere). Made
// only when a chain is named: what it reads is kept until it goes.
class SourceLines {
public:
    SourceLines() {
        static const Dwfl_Callbacks callbacks = {
            dwfl_linux_proc_find_elf,
            ownDebugInformationOnly,
            nullptr,
            nullptr,
        };
        dwfl_ = dwfl_begin(&callbacks);
        if (!dwfl_) return;
        if (dwfl_linux_proc_report(dwfl_, ::getpid()) != 0 ||
            dwfl_report_end(dwfl_, nullptr, nullptr) != 0) {
            dwfl_end(dwfl_);
            dwfl_ = nullptr;
        }
    }
    ~SourceLines() {
        if (dwfl_) dwfl_end(dwfl_);
    }
    SourceLines(const SourceLines&) = delete;
    SourceLines& operator=(const SourceLines&) = delete;

    // The line of the routine's own source that `address` belongs to. Code
    // of a routine written into it (inlined) counts as the line that calls
    // that routine, so the line is always one of the routine's own file.
    std::optional<int> of(std::uintptr_t address) const {
        if (!dwfl_) return std::nullopt;
        Dwfl_Module* module = dwfl_addrmodule(dwfl_, address);
        if (!module) return std::nullopt;
        std::optional<int> line;
        Dwarf_Addr bias = 0;
        if (Dwarf_Die* unit = dwfl_module_addrdie(module, address, &bias)) {
            Dwarf_Die* scopes = nullptr;
            const int n = dwarf_getscopes(unit, address - bias, &scopes);
            // Innermost first: the last inlined call before the routine
            // itself is the one written in the routine's source.
            for (int i = 0; i < n; ++i) {
                const int tag = dwarf_tag(&scopes[i]);
                if (tag == DW_TAG_subprogram) break;
                if (tag != DW_TAG_inlined_subroutine) continue;
                Dwarf_Attribute attribute;
                Dwarf_Word value = 0;
                if (dwarf_formudata(dwarf_attr(&scopes[i], DW_AT_call_line, &attribute), &value) ==
                        0 &&
                    value > 0)
                    line = static_cast<int>(value);
            }
            std::free(scopes);
        }
        if (line) return line;
        int number = 0;
        Dwfl_Line* found = dwfl_module_getsrc(module, address);
        if (found && dwfl_lineinfo(found, nullptr, &number, nullptr, nullptr, nullptr) &&
            number > 0)
            return number;
        return std::nullopt;
    }

private:
    static int ownDebugInformationOnly(Dwfl_Module*, void**, const char*, Dwarf_Addr, const char*,
                                       const char*, GElf_Word, char**) {
        return -1;
    }

    Dwfl* dwfl_ = nullptr;
};

std::string demangled(std::string_view name) {
    const std::string mangled(name);
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !plain) return mangled;
    std::string text(plain);
    std::free(plain);
    return text;
}

bool ofTheErrorItself(const std::string& name) {
    return name.starts_with("vyr::runtime::captureCallChain") ||
           name.starts_with("vyr::runtime::Error::");
}

}  // namespace

CallChain captureCallChain() {
    void* levels[kMostLevels];
    const int n = ::backtrace(levels, kMostLevels);
    return std::make_shared<const std::vector<void*>>(levels, levels + std::max(n, 0));
}

std::vector<std::string> callChainRoutines(const CallChain& chain) {
    std::vector<std::string> routines;
    if (!chain) return routines;
    std::map<std::string, std::unique_ptr<SymbolTable>> tables;
    std::optional<SourceLines> lines;
    bool started = false;
    for (void* level : *chain) {
        const auto address = reinterpret_cast<std::uintptr_t>(level);
        // A return address may lie just past the end of a routine that ends
        // in a call: the call itself is one byte before it.
        const std::optional<Module> module = moduleOf(address - 1);
        if (!module) break;
        std::unique_ptr<SymbolTable>& table = tables[module->file];
        if (!table) table = std::make_unique<SymbolTable>(module->file);
        const auto found = table->find(address - 1 - module->bias);
        if (!found) break;
        std::string name = demangled(found->first);
        if (!started && ofTheErrorItself(name)) continue;
        started = true;
        if (!lines) lines.emplace();
        if (const std::optional<int> line = lines->of(address - 1)) {
            routines.push_back(name + "(" + std::to_string(*line) + ")");
            continue;
        }
        char offset[32];
        std::snprintf(offset, sizeof offset, "(+0x%lx)",
                      static_cast<unsigned long>(address - module->bias - found->second));
        routines.push_back(name + offset);
    }
    return routines;
}

}  // namespace vyr::runtime

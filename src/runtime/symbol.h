#pragma once

#include <string>
#include <string_view>

namespace vyr::runtime {

// An interned upper-case name. Two symbols are equal when they name the same
// text; comparing them compares one pointer. Interning is thread-safe and the
// names live for the whole program.
class Symbol {
public:
    Symbol() = default;  // the empty name
    // Upper-cases the name (Windows-1252 case mapping) and interns it.
    explicit Symbol(std::string_view name);
    const std::string& name() const { return *name_; }
    bool empty() const { return name_->empty(); }
    friend bool operator==(Symbol a, Symbol b) { return a.name_ == b.name_; }
    // Order of the names, not of interning, so sorted lists are stable.
    friend bool operator<(Symbol a, Symbol b) { return *a.name_ < *b.name_; }
    std::size_t hash() const { return std::hash<const void*>()(name_); }

private:
    static const std::string* intern(std::string_view upper);
    // The interned empty name, looked up once.
    static const std::string* emptyName();
    const std::string* name_ = emptyName();
};

}  // namespace vyr::runtime

template <>
struct std::hash<vyr::runtime::Symbol> {
    std::size_t operator()(vyr::runtime::Symbol s) const { return s.hash(); }
};

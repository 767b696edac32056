#pragma once

namespace vyr::maintenance {

// The hold a restore takes on what it overwrites, for the object's life:
// no other live copy of the program in the open company (or, for a restore
// of the whole data root, in any company), and the company write lock of the
// bulk writers for that company (or for every one). Each refusal has told the
// user why before admitted() answers false. Without a network connection
// (a tool working alone on its data) nobody else can be there: admitted.
class RestoreAccess {
public:
    enum class Scope {
        OpenCompany,
        WholeDataRoot,
    };

    explicit RestoreAccess(Scope scope);
    ~RestoreAccess();
    RestoreAccess(const RestoreAccess&) = delete;
    RestoreAccess& operator=(const RestoreAccess&) = delete;

    bool admitted() const { return admitted_; }

private:
    bool admitted_ = false;
    bool locked_ = false;
};

}  // namespace vyr::maintenance

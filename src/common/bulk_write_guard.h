#pragma once

namespace vyr::common {

// The admission of code that rewrites many records of a shared company table
// at once (a grid edit spread over an entry, an import, a mass change): the
// company is not read-only, the signed-in user has the right the writer asks
// for, and this instance holds the company write lock for the guard's life.
// Each refusal has told the user why before admitted() answers false; the
// caller then stops without a further message. Without a network connection
// (a tool working alone on its data) there is nobody to lock out and no
// profile to consult: the edit right and the lock are granted, the
// administrator right is not.
class BulkWriteGuard {
public:
    enum class Right {
        Edit,           // the profile may edit records and is not read-only
        Administrator,  // the administrator permission of the profile
    };

    explicit BulkWriteGuard(Right right);
    ~BulkWriteGuard();
    BulkWriteGuard(const BulkWriteGuard&) = delete;
    BulkWriteGuard& operator=(const BulkWriteGuard&) = delete;

    bool admitted() const { return admitted_; }

private:
    bool admitted_ = false;
    bool locked_ = false;
};

}  // namespace vyr::common

#pragma once

#include <optional>

namespace vyr::common {

// The admission of code that rewrites many records of a shared company table
// at once (a grid edit spread over an entry, an import, a mass change): the
// company is not read-only, the signed-in user has the right the writer asks
// for, and this instance holds the company write lock for the guard's life.
// Each refusal has told the user why before admitted() answers false; the
// caller then stops without a further message. The lock is the one for bulk
// writers (CLRED::lockForBulkWrite): a run that switched the network lock off
// for itself still takes it. Without a network connection
// (a tool working alone on its data) there is nobody to lock out and no
// profile to consult: the edit right and the lock are granted, the
// administrator right is not.
// The guard tells the table driver nothing: a writer that fills or changes
// a shared table in bulk while admitted opens a dbf::TableBatch on it, so
// that its records are written and published in large steps.
class BulkWriteGuard {
public:
    enum class Right {
        Edit,           // the profile may edit records and is not read-only
        Administrator,  // the administrator permission of the profile
    };

    // What the writer rewrites. Work on the common files beside the
    // companies (the company list, a new company's folder) does not write the
    // company open now, so that company's read-only setting does not stop it;
    // the user's right is checked all the same.
    enum class Target {
        OpenCompany,
        CommonFiles,
    };

    explicit BulkWriteGuard(Right right, Target target = Target::OpenCompany);
    // The refusals of a guard of `right` that do not depend on the lock (the
    // company read-only, the user's right), told as the guard tells them;
    // nothing is locked. For a writer that asks the user before it starts,
    // so that a refusal never follows an answer.
    static bool mayWrite(Right right, Target target = Target::OpenCompany);
    ~BulkWriteGuard();
    BulkWriteGuard(const BulkWriteGuard&) = delete;
    BulkWriteGuard& operator=(const BulkWriteGuard&) = delete;

    bool admitted() const { return admitted_; }

private:
    bool admitted_ = false;
    bool locked_ = false;
};

// The company write lock of one ordinary write (a record saved or deleted),
// for the scope of the object: CLRED::BLOQUEAR, whose refusal the connection
// has reported (held() false), and DESBLOQUEAR when it goes. Without a
// network connection the lock is held at once. `company` is the one whose
// lock is taken: absent the open company, 0 every company (CLRED::BLOQUEAR).
class CompanyWriteLock {
public:
    explicit CompanyWriteLock(std::optional<int> company = std::nullopt);
    ~CompanyWriteLock();
    CompanyWriteLock(const CompanyWriteLock&) = delete;
    CompanyWriteLock& operator=(const CompanyWriteLock&) = delete;

    bool held() const { return held_; }

private:
    bool held_ = false;
    bool locked_ = false;
};

}  // namespace vyr::common

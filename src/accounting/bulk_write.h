#pragma once

namespace vyr::accounting {

// What a user right a bulk writer needs besides writing at all.
enum class WriteRight { Edit, New };

// The checks a bulk writer (renumbering, imports, mass changes) passes before
// it changes company data: the company is not set read-only (the settings'
// own message), and the user of the network connection is not a read-only
// user and holds `right` ("No tiene permiso para grabar datos."). Without a
// network connection only the company's mark is checked. False after the
// message; the caller stops without a further one.
bool bulkWriteAllowed(WriteRight right = WriteRight::Edit);

// The company write lock of the network connection held for a bulk writer,
// released when the object goes. It is taken with CLRED::lockForBulkWrite, so
// a run that switched the lock off for itself still takes it; a refusal has
// been reported by the connection (held() false). Without a network
// connection there is nobody to exclude and the lock is held at once.
class BulkWriteLock {
public:
    BulkWriteLock();
    ~BulkWriteLock();
    BulkWriteLock(const BulkWriteLock&) = delete;
    BulkWriteLock& operator=(const BulkWriteLock&) = delete;

    bool held() const { return held_; }
    // Releases the lock before the object goes (once).
    void release();

private:
    bool held_ = false;
    bool fromNetwork_ = false;
};

}  // namespace vyr::accounting

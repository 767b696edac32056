#pragma once

namespace vyr::maintenance {

// The switches of extracting from an archive. Every switch starts off; TEST,
// FRESHEN and UPDATE exclude one another (turning one on turns the other two
// off). Each setter answers the value stored.
class QOZEXTRACTOPTIONS {
public:
    bool UPDATE(bool on);
    // Only files that already exist and are older are replaced.
    bool FRESHEN() const { return freshen_; }
    bool FRESHEN(bool on);
    // Entries are read and checked, nothing is written. (The name stands in
    // parentheses so that a test framework's TEST macro leaves it alone.)
    bool(TEST)() const { return test_; }
    bool(TEST)(bool on);
    // Missing files are written, existing older ones replaced.
    bool UPDATE() const { return update_; }
    // Existing files are replaced without asking.
    bool OVERWRITE() const { return overwrite_; }
    bool OVERWRITE(bool on) { return overwrite_ = on; }
    // Entries are written under their folder names.
    bool DIRNAMES() const { return dirNames_; }
    bool DIRNAMES(bool on) { return dirNames_ = on; }

private:
    bool test_ = false;
    bool freshen_ = false;
    bool update_ = false;
    bool dirNames_ = false;
    bool overwrite_ = false;
};

}  // namespace vyr::maintenance

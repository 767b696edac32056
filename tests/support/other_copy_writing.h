#pragma once

#include <filesystem>
#include <memory>

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::test {

// Another copy of the program on the network writing in company `company`
// (0 every company): its slot of the network control table `controlTable`
// is appended marked as holding the company write lock, and kept live (its
// record locked) while the object lives. This process's network must be
// open on the same table.
class OtherCopyWriting {
public:
    explicit OtherCopyWriting(const std::filesystem::path& controlTable, int company = 0);
    ~OtherCopyWriting();
    OtherCopyWriting(const OtherCopyWriting&) = delete;
    OtherCopyWriting& operator=(const OtherCopyWriting&) = delete;

    // The other copy goes on writing (true) or has ended its write (false).
    void writing(bool on);

private:
    std::unique_ptr<dbf::DBSERVER> table_;
};

}  // namespace vyr::test

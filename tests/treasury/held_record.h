#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "data/jserver.h"

namespace vyr::test {

// Another user holding one record of a shared table: a child process opens
// the table on its own and keeps the record locked until the object goes.
// held() tells whether the child got the lock.
class HeldRecord {
public:
    HeldRecord(const std::filesystem::path& table, std::uint32_t record) {
        int ready[2];
        int done[2];
        if (::pipe(ready) != 0) return;
        if (::pipe(done) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            char answer = 'n';
            try {
                // Its own opening (a lock through a description shared with
                // the parent would be the parent's own), open until the
                // child ends.
                auto* other = new data::JSERVER(table, true);
                if (other->RLOCK(record)) answer = 'y';
            } catch (...) {
            }
            (void)!::write(ready[1], &answer, 1);
            char end = 0;
            (void)!::read(done[0], &end, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        done_ = done[1];
        char answer = 'n';
        if (pid_ > 0 && ::read(ready[0], &answer, 1) == 1) held_ = answer == 'y';
        ::close(ready[0]);
    }
    ~HeldRecord() {
        if (done_ >= 0) ::close(done_);
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    HeldRecord(const HeldRecord&) = delete;
    HeldRecord& operator=(const HeldRecord&) = delete;

    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    int done_ = -1;
    bool held_ = false;
};

}  // namespace vyr::test

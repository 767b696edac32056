#include <gtest/gtest.h>

#include "core/globals.h"
#include "support/other_user_save.h"
#include "support/scratch_tmp.h"
#include "support/test_watchdog.h"

namespace {

// Puts the program's folders back after every test: a test that points them
// at a data root of its own leaves them naming a folder that is gone once
// the test ends, and the next test would create its temporary tables there.
class RestoreFolders : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override {
        vyr::core::CARPETARAIZ = root_;
        vyr::core::CARPETABIN = program_;
        vyr::core::CARPETATMP = tmp_;
        vyr::core::CARPETACOMUN = common_;
    }

private:
    std::string root_ = vyr::core::CARPETARAIZ;
    std::string program_ = vyr::core::CARPETABIN;
    std::string tmp_ = vyr::core::CARPETATMP;
    std::string common_ = vyr::core::CARPETACOMUN;
};

}  // namespace

// Every test program starts with its temporary folder in a scratch folder of
// its own, so temporary tables never land in the folder it runs from.
int main(int argc, char** argv) {
    // Started as another user saving a record: that save and nothing else.
    if (const int status = vyr::test::runAsOtherUser(); status >= 0) return status;
    testing::InitGoogleTest(&argc, argv);
    vyr::test::useScratchTmp();
    testing::UnitTest::GetInstance()->listeners().Append(new RestoreFolders);
    testing::UnitTest::GetInstance()->listeners().Append(new vyr::test::TestWatchdog);
    return RUN_ALL_TESTS();
}

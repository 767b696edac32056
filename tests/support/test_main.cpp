#include <gtest/gtest.h>

#include "support/scratch_tmp.h"

// Every test program starts with its temporary folder in a scratch folder of
// its own, so temporary tables never land in the folder it runs from.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    vyr::test::useScratchTmp();
    return RUN_ALL_TESTS();
}

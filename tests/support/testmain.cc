// The main of every test executable: a private environment, then GoogleTest.
#include <gtest/gtest.h>

#include "support/testenv.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Death tests run the statement in a re-executed child: safe with threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testenv::Setup();
    return RUN_ALL_TESTS();
}

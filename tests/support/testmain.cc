// The main of every test executable: a private environment, then GoogleTest.
#include <gtest/gtest.h>

#include <cstring>

#include "support/testenv.h"

int main(int argc, char** argv)
{
    // a death test's child is re-run with this flag (taken out of argv by InitGoogleTest)
    bool deathTestChild = false;
    for (int i = 1; i < argc; i++)
    {
        deathTestChild = deathTestChild || (std::strstr(argv[i], "internal_run_death_test") != nullptr);
    }
    testing::InitGoogleTest(&argc, argv);
    // Death tests run the statement in a re-executed child: safe with threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testenv::Setup();
    if (!deathTestChild)
    {
        testenv::ReportCrashes();
    }
    return RUN_ALL_TESTS();
}

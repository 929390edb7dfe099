// Shared libraries loaded at run time: a refused load names its reason; the GL driver pinned for
// the leak check stays loaded once every handle of it is given back.
#include "platform/sys/library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
const char* const SoftwareDriver = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";

TEST(LibraryTest, AMissingLibraryIsRefusedWithTheLoadersReason)
{
    std::string error;
    EXPECT_EQ(nullptr, platform::OpenLibrary("libbrinholt_no_such_library.so", error));
    EXPECT_NE(std::string::npos, error.find("libbrinholt_no_such_library.so")) << error;
}

TEST(LibraryTest, APinnedGraphicsDriverStaysLoadedAfterItsLastHandleIsClosed)
{
    std::string error;
    void* driver = platform::OpenLibrary(SoftwareDriver, error);
    if (!driver)
    {
        GTEST_SKIP() << "no software GL driver here: " << error;
    }
    platform::PinGraphicsDrivers();
    platform::CloseLibrary(driver);
    // loaded still: its frames in a leak report keep the library's name
    void* still = dlopen(SoftwareDriver, RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_NE(nullptr, still);
    if (still)
    {
        dlclose(still);
    }
}
}

// brinholt_xactbank DESCRIPTION OUTDIR: writes the XACT bank files a description names.
#include <cstdio>
#include <string>

#include "xactbank/xactbankwriter.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s DESCRIPTION OUTDIR\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!xactbank::BuildFromDescription(argv[1], argv[2], error))
    {
        std::fprintf(stderr, "brinholt_xactbank: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// brinholt_zax2 IN.zanim2 OUT.zax2: writes the binary animation file of a text animation file.
#include <cstdio>
#include <string>

#include "zax2/zax2writer.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s IN.zanim2 OUT.zax2\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!zax2::ConvertFile(argv[1], argv[2], error))
    {
        std::fprintf(stderr, "brinholt_zax2: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

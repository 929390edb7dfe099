// brinholt_meshgen IN.mesh OUT.zvx2|OUT.z3d2 [positions] [shadow] [merged] [groups NAME,NAME...]
// writes the engine mesh file of a text mesh description (tools/meshgen/meshgen.h): every group,
// or the groups named; "positions" keeps coordinates only (collide and navigation meshes),
// "shadow" writes a shadow caster with its edges, "merged" writes the groups as one.
#include <cstdio>
#include <string>
#include <vector>

#include "meshgen/meshgen.h"

int main(int argc, char** argv)
{
    meshgen::BuildOptions options;
    if ((argc < 3) || !meshgen::ParseOptions(std::vector<std::string>(argv + 3, argv + argc), options))
    {
        std::fprintf(stderr, "usage: %s IN.mesh OUT.zvx2|OUT.z3d2 [positions] [shadow] [merged] [groups NAME,NAME...]\n",
                     argv[0]);
        return 2;
    }
    std::string error;
    if (!meshgen::ConvertFile(argv[1], argv[2], options, error))
    {
        std::fprintf(stderr, "brinholt_meshgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

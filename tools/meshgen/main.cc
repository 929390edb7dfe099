// brinholt_meshgen IN.mesh OUT.zvx2|OUT.z3d2 [positions] [shadow] [merged] [groups NAME,NAME...]
// writes the engine mesh file of a text mesh description (tools/meshgen/meshgen.h): every group,
// or the groups named; "positions" keeps coordinates only (collide and navigation meshes),
// "shadow" writes a shadow caster with its edges, "merged" writes the groups as one.
#include <cstdio>
#include <sstream>
#include <string>

#include "meshgen/meshgen.h"

int main(int argc, char** argv)
{
    meshgen::BuildOptions options;
    bool ok = argc >= 3;
    for (int i = 3; ok && (i < argc); i++)
    {
        const std::string word = argv[i];
        if ("positions" == word)
        {
            options.positionsOnly = true;
        }
        else if ("shadow" == word)
        {
            options.shadow = true;
        }
        else if ("merged" == word)
        {
            options.merged = true;
        }
        else if (("groups" == word) && (i + 1 < argc))
        {
            std::istringstream names(argv[++i]);
            for (std::string name; std::getline(names, name, ',');)
            {
                options.groups.push_back(name);
            }
        }
        else
        {
            ok = false;
        }
    }
    if (!ok)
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

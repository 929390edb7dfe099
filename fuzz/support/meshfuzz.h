#pragma once
// The reading of a mesh file as the mesh classes do it, for the two mesh harnesses.
#include <string>

#include "fuzzinput.h"

class zMeshLoader;

namespace fuzz
{
// Opens the file with the reader (taking those vertex components), then reads vertices, indices and edges into buffers of
// the announced sizes. Meshes larger than a fuzz run can hold (counts a file may announce
// but not back with data), and meshes without any of the components taken, are only opened.
void ReadMesh(zMeshLoader& loader, const std::string& path, int indexType, int components);
}

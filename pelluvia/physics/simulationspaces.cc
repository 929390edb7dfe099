//------------------------------------------------------------------------------
//  physics/simulationspaces.cc
//------------------------------------------------------------------------------
#include "physics/simulationspaces.h"

namespace Physics
{
// Null until SetCurrent first names a record, so callers of Current can meet null.
const SimulationSpaces* SimulationSpaces::current = 0;
}

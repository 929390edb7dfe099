#pragma once
//------------------------------------------------------------------------------
//  Physics::OdeLibrary: the process's use of the ODE library.
//
//  Open initialises ODE (dInitODE2) and routes its three report channels into
//  the engine: errors and internal-error reports (ODE's debug channel, the
//  failed checks inside the library) end the program through the engine's
//  failure path, since ODE cannot go on after either; messages (warnings) go
//  to the engine log. Close releases ODE's global state (dCloseODE). Opens and
//  closes nest: only the outermost pair reaches ODE, so a level and a test
//  may each bracket their use. Main thread only.
//------------------------------------------------------------------------------

namespace Physics
{
class OdeLibrary
{
public:
    static void Open();
    // asserts an earlier Open
    static void Close();
    static bool IsOpen();

private:
    static int openCount;
};
}

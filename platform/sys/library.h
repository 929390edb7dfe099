#pragma once
//------------------------------------------------------------------------------
//  Shared libraries loaded at run time.
//------------------------------------------------------------------------------
#include <string>

namespace platform
{
// Loads a shared library with every symbol resolved at once. Returns its handle, owned by the
// caller and given back with CloseLibrary; on failure null, with the loader's reason in error.
void* OpenLibrary(const char* path, std::string& error);
// Releases a handle from OpenLibrary; null is ignored.
void CloseLibrary(void* handle);
// Keeps the GL driver's libraries loaded for the rest of the process. Under the leak check
// only: a driver unloaded when its window closes leaves what it leaked behind frames of an
// unknown module (or of another library loaded at its old addresses since), which no
// suppression can name; pinned, they keep their library's name. The start-up graphics probe and
// the main window call it before they first load the driver.
void PinGraphicsDrivers();
}

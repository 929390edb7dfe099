#pragma once
//------------------------------------------------------------------------------
//  What the harnesses of the story's texts share: a world for the actions and
//  conditions to live in, and the round trip of a saved record.
//
//  The world is the sample's world database (a copy in the fuzz folder, so
//  nothing writes the build's own) under an open game server with the
//  category and the entity manager: a saved record names entities by "Guid",
//  and the reader looks them up there. It is made once per process on a Kept
//  engine and lives to the end of the process.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "util/zstring.h"

namespace Foundation
{
class RefCounted;
}

namespace storyfuzz
{
// makes the world on first call; the engine must be Kept
void OpenWorld();

// the path of the sample's world database, from the build
const char* WorldDatabasePath();

// Writes the action or condition, reads the text back and writes what was read: the program
// must read what it wrote, and reading and writing again must give the same text. A record
// that does not read back, or that changes on the way, is a fault: reported on stderr and
// aborted (a finding).
void CheckRoundTrip(Foundation::RefCounted* object, const char* from);

// the saved text of an action or condition
zString Written(Foundation::RefCounted* object);

// reads one action or condition, whichever the first token names; null when the reader
// refused the text
Ptr<Foundation::RefCounted> ReadRecord(const zString& text);
}

#pragma once
//------------------------------------------------------------------------------
//  The fuzz build's hand-over from the engine's failure path (make fuzz only;
//  BRINHOLT_FUZZ is never defined in the builds of the program or its tests).
//
//  When set, FatalError hands over to the handler before anything else. A stop
//  is the engine's deliberate answer to an input, not a fault of the reader
//  under test, so the fuzz harness ends the input there and goes on with the
//  next. The handler must not return.
//------------------------------------------------------------------------------
#ifdef BRINHOLT_FUZZ
extern void (*zFuzzStopHandler)();
#endif

#pragma once
//------------------------------------------------------------------------------
//  The Tcl commands of the Tcl script server: "puts", "unknown", "new",
//  "delete", "sel", "psel", "get", "exit", "dir", "exists", and "source",
//  which reads the file through the file server.
//
//  Each command gets the server as its client data. Every command but "puts"
//  and "unknown" answers a wrong word count with its syntax text and an error.
//------------------------------------------------------------------------------
struct Tcl_Interp;
class zTclServer;

// registers the commands in interp, in the order listed above
void zTclRegisterCommands(Tcl_Interp* interp, zTclServer* server);
// removes what zTclRegisterCommands registered
void zTclUnregisterCommands(Tcl_Interp* interp);

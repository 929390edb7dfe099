#pragma once
//------------------------------------------------------------------------------
//  Evaluation of a Tcl script file read through the engine's file server, so
//  that script files, sourced ones included, see its assigns.
//------------------------------------------------------------------------------
struct Tcl_Interp;

// Reads the whole file through the file server and evaluates it in interp; returns the Tcl
// code. A "return" at the file's top level ends it as Tcl's own file evaluation does; an
// error gets the file name and line added to "errorInfo". A file that cannot be opened or
// read completely is a logged error with TCL_ERROR and the message as the result; opened
// (when given) tells whether the text was read.
int zTcl_EvalFile(Tcl_Interp* interp, const char* fileName, bool* opened = nullptr);

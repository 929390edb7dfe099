#pragma once
//------------------------------------------------------------------------------
//  Statistics values: the zenv objects under "/sys/var/" that profilers and
//  watched values publish into, for debug windows and scripts to read.
//------------------------------------------------------------------------------
class zEnv;

// The zenv object "/sys/var/<name>", created (empty, Void) when nothing lives there; created
// tells which. The object is the tree's. Fatal when the name is null or another kind of
// object holds the path.
zEnv* zFindOrNewStatValue(const char* name, bool& created);

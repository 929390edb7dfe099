#pragma once
//------------------------------------------------------------------------------
//  Engine assertions. They are evaluated in every build; a failed one reports
//  the expression exactly as written, the file and the line, and ends the
//  program through FatalError.
//------------------------------------------------------------------------------
#include "kernel/zlog.h"

#define z_assert(exp) ((exp) ? (void)0 : AssertFailed(#exp, __FILE__, __LINE__))
#define z_assert2(exp, msg) ((exp) ? (void)0 : AssertFailedMsg(#exp, msg, __FILE__, __LINE__))

#pragma once
//------------------------------------------------------------------------------
//  Script::StoryCommandLine: what DoAction and CheckCondition share.
//
//  A script call "DoAction action=Look who=Tobin" reaches the command as one
//  line; the story object's own command text is rebuilt from it: the class
//  name ("Look"), then every further word in double quotes, so that a value
//  with blanks given in quotes stays one value ("Look" "who" "Tobin"). The
//  line must be the command's name, the key, the class name and pairs
//  (assertions: the script server has already paired the words up).
//
//  A failed validation is a report of the log manager's (Error, with the
//  description and source given) when there is one, and always a line of
//  the engine log naming the class. Main thread only.
//------------------------------------------------------------------------------
#include "util/cmdlineargs.h"
#include "util/infolog.h"
#include "util/zstring.h"

namespace Script
{
class StoryCommandLine
{
public:
    // the command text of the object the line names under the key ("action", "condition")
    static zString BuildCommandText(const Util::CmdLineArgs& args, const char* commandName, const char* key);
    // the report of a failed validation (see above); engineText has one "%s" for the class
    static void ReportFailure(Util::InfoLog* log, const char* description, const char* source, const char* engineText,
                              const zString& className);
};
}

#include "scripts/storycommandline.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/logmanager.h"
#include "story/commandtext.h"

namespace Script
{
zString StoryCommandLine::BuildCommandText(const Util::CmdLineArgs& args, const char* commandName, const char* key)
{
    const zArray<zString> tokens = args.GetCmdLine().Tokenize(" \t\n=", '"');
    z_assert(tokens.Size() >= 3);
    z_assert(tokens[0] == commandName);
    z_assert(tokens[1] == key);
    z_assert(1 == (tokens.Size() % 2));
    zString text = args.GetStringArg(key);
    for (int i = 3; i < tokens.Size(); i++)
    {
        // quoted, or bare when the word holds a double quote as a letter: the tokens are the
        // words of the same grammar, so every one can be written back
        Story::CommandText::AppendWord(text, tokens[i]);
    }
    return text;
}

//------------------------------------------------------------------------------
//  The details go to the log manager, where the log window shows them; the
//  engine line points there.
//------------------------------------------------------------------------------
void StoryCommandLine::ReportFailure(Util::InfoLog* log, const char* description, const char* source,
                                     const char* engineText, const zString& className)
{
    log->SetDescription(description);
    log->SetSource(source);
    log->SetLogLevel(Util::InfoLog::Error);
    if (Managers::LogManager::HasInstance())
    {
        Managers::LogManager::Instance()->PutLog(log);
    }
    LogPrintf(engineText, className.Get());
}
}

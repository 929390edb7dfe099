/*
 * Registers DialogDesc with the Foundation class macros and constructs it unlocked and not marked
 * as a conversation until the setters say otherwise.
 */
#include "story/dialogdesc.h"

FOUNDATION_IMPLEMENT_CLASS(Story::DialogDesc, "Story::DialogDesc", Foundation::RefCounted);

namespace Story
{
//------------------------------------------------------------------------------
DialogDesc::DialogDesc() :
    locked(false),
    asConversation(false)
{
}

//------------------------------------------------------------------------------
DialogDesc::~DialogDesc()
{
}
}

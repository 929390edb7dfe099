/*
 * Holds the data of one node in a dialog tree and answers whether it may follow now, runs its
 * actions and writes its section of a validation report. The setters fill the node first; id,
 * speaker, guid, texts, condition block and children are asserted on the way in. IsAllowed asks
 * the condition block, while ExecuteActions works on the list last given to SetActions. AssertTake
 * passes one log through the actions and the block, so their findings land inside this take's
 * section.
 */
#include "story/dialogtake.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "story/markupvalue.h"

FOUNDATION_IMPLEMENT_CLASS(Story::DialogTake, "Story::DialogTake", Foundation::RefCounted);

namespace Story
{
//------------------------------------------------------------------------------
DialogTake::DialogTake() :
    timeStamp(0.0),
    hasTimeStamp(false),
    type(InvalidType)
{
}

//------------------------------------------------------------------------------
DialogTake::~DialogTake()
{
}

//------------------------------------------------------------------------------
const zString& DialogTake::GetId() const
{
    // Same check as in SetId, made again for a read that comes before the id was set.
    z_assert(this->id.IsValid());
    return this->id;
}

//------------------------------------------------------------------------------
const zString& DialogTake::GetSpeaker() const
{
    z_assert(this->speaker.IsValid());
    return this->speaker;
}

//------------------------------------------------------------------------------
void DialogTake::SetGuid(const zGuid& guid)
{
    z_assert(guid.IsValid());
    this->guid = guid;
}

//------------------------------------------------------------------------------
void DialogTake::SetId(const zString& id)
{
    z_assert(id.IsValid());
    this->id = id;
}

//------------------------------------------------------------------------------
void DialogTake::SetSpeaker(const zString& speaker)
{
    z_assert(speaker.IsValid());
    this->speaker = speaker;
}

//------------------------------------------------------------------------------
void DialogTake::SetEmote(const zString& s)
{
    this->emote = s;
}

//------------------------------------------------------------------------------
void DialogTake::SetSound(const zString& s)
{
    this->sound = s;
}

//------------------------------------------------------------------------------
void DialogTake::SetShortText(const zString& s)
{
    this->shortText = s;
}

//------------------------------------------------------------------------------
void DialogTake::SetTimeStamp(double t)
{
    this->timeStamp = t;
    // The constructor leaves the stamp at 0.0, so this flag is what tells a real stamp of 0.0 from
    // none.
    this->hasTimeStamp = true;
}

//------------------------------------------------------------------------------
void DialogTake::SetType(Type t)
{
    this->type = t;
}

//------------------------------------------------------------------------------
void DialogTake::AddText(const zString& text)
{
    z_assert(text.IsValid());
    this->texts.Append(text);
}

//------------------------------------------------------------------------------
void DialogTake::SetConditionBlock(ConditionBlock* conditionBlock)
{
    z_assert(0 != conditionBlock);
    // Null is refused, so a take without conditions simply skips this call; a later call replaces
    // the block.
    this->conditionBlock = conditionBlock;
}

//------------------------------------------------------------------------------
void DialogTake::SetActions(const zArray<Ptr<Actions::Action>>& actions)
{
    this->actions = actions;
}

//------------------------------------------------------------------------------
void DialogTake::AddChild(DialogTake* child)
{
    z_assert(child);
    // Children keep the order of the calls and duplicates are not filtered, so the caller must add
    // them in position order.
    this->children.Append(child);
}

//------------------------------------------------------------------------------
bool DialogTake::IsAllowed()
{
    // Evaluated anew at every call, so the answer can change between two calls as the block's
    // result does.
    return !this->conditionBlock.isvalid() || this->conditionBlock->Evaluate();
}

//------------------------------------------------------------------------------
void DialogTake::ExecuteActions()
{
    // a copy: an action may start the dialog again, which reads the lists anew
    const zArray<Ptr<Actions::Action>> running = this->actions;
    for (int i = 0; i < running.Size(); i++)
    {
        running[i]->Execute();
    }
}

//------------------------------------------------------------------------------
void DialogTake::AssertTake(Ptr<Util::InfoLog> log)
{
    zString section;
    // The attributes stand in single quotes, so an apostrophe in an id would end its value early
    // without MarkupValue. The type is written as its enum number: a Response gives TYPE='3'.
    section.Format("<DialogTake GUID='%s' ID='%s' SPEAKER='%s' TYPE='%d'>", this->guid.AsString().Get(),
                   MarkupValue(this->id).Get(), MarkupValue(this->speaker).Get(), static_cast<int>(this->type));
    log->BeginSection(section);
    log->BeginSection("<Actions>");
    for (int i = 0; i < this->actions.Size(); i++)
    {
        this->actions[i]->Validate(log);
    }
    log->EndSection("</Actions>");
    // Written even without a block, so the report has the same shape for every take.
    log->BeginSection("<Conditions>");
    if (this->conditionBlock.isvalid())
    {
        this->conditionBlock->Validate(log);
    }
    log->EndSection("</Conditions>");
    log->EndSection("</DialogTake>");
}

//------------------------------------------------------------------------------
DialogTake::Type DialogTake::StringToType(const zString& s)
{
    if (s == "StartState")
    {
        return StartState;
    }
    if (s == "Take")
    {
        return Take;
    }
    if (s == "Response")
    {
        return Response;
    }
    // InvalidType is never returned from here; it remains the mark of a take whose type was not
    // set.
    FatalError("DialogTake::StringToType(): invalid take type string '%s'!", s.Get());
}
}

/*
 * Parses, saves and applies one float speed, leaving the choice of attribute to the constructor
 * that a subclass calls. The being comes from the base class: its name is saved through WriteWho
 * and ReadWho, and TakeNamedBeing must succeed before Execute touches the entity. The attribute
 * itself is not written, so a restored action relies on its class's constructor having set it.
 */
#include "actions/character/speedattributeaction.h"

#include "kernel/zassert.h"
#include "story/actionreader.h"

namespace Actions
{
//------------------------------------------------------------------------------
SpeedAttributeAction::SpeedAttributeAction() :
    attribute(nullptr),
    speed(0.0f)
{
}

SpeedAttributeAction::SpeedAttributeAction(const Attr::FloatAttributeDefinition* a) :
    attribute(a),
    speed(0.0f)
{
}

SpeedAttributeAction::~SpeedAttributeAction()
{
}

//------------------------------------------------------------------------------
void SpeedAttributeAction::ParseArgs(const Util::CmdLineArgs& args)
{
    this->speed = args.GetFloatArg("speed");
    BeingSpeedAction::ParseArgs(args);
}

bool SpeedAttributeAction::Validate(Ptr<Util::InfoLog> log)
{
    return this->ReportWho(log, "No valid Target Name!");
}

void SpeedAttributeAction::AssertValid()
{
    this->AssertWho();
}

//------------------------------------------------------------------------------
void SpeedAttributeAction::Execute()
{
    this->AssertValid();
    if (!this->TakeNamedBeing())
    {
        return;
    }
    z_assert(this->GetEntity() != 0);
    Game::Entity* being = this->GetEntity();
    // The default constructor leaves the attribute null, so the pointer is tested before it is
    // dereferenced.
    if (this->attribute && being->HasAttr(*this->attribute))
    {
        being->SetFloat(*this->attribute, this->speed);
    }
}

//------------------------------------------------------------------------------
void SpeedAttributeAction::Write(Story::ActionReader& reader)
{
    BeingSpeedAction::Write(reader);
    this->WriteWho(reader);
    reader.WriteFloat(this->speed);
}

void SpeedAttributeAction::Read(Story::ActionReader& reader)
{
    // Must read in the order Write used: base part, who, speed.
    BeingSpeedAction::Read(reader);
    this->ReadWho(reader);
    this->speed = reader.ReadFloat();
}
}

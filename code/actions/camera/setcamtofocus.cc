/*
 * Passes an entity name, not an entity, on to the camera manager, so no lookup is done here and no
 * entity is held. ParseArgs or Read must have filled the name before Execute, which asserts it
 * first and then makes the one call.
 */
#include "actions/camera/setcamtofocus.h"

#include "kernel/zassert.h"
#include "managers/camera/vekcameramanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetCamToFocus, "Actions::SetCamToFocus", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetCamToFocus);

namespace Actions
{
//------------------------------------------------------------------------------
void SetCamToFocus::ParseArgs(const Util::CmdLineArgs& args)
{
    this->entityName = GetRequiredStringArg(args, "entity");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void SetCamToFocus::AssertValid()
{
    z_assert(this->GetEntityName().IsValid());
}

//------------------------------------------------------------------------------
void SetCamToFocus::Execute()
{
    this->AssertValid();
    Managers::VekCameraManager::Instance()->SetFocusEntityByName(this->entityName);
}

//------------------------------------------------------------------------------
void SetCamToFocus::Write(Story::ActionReader& reader)
{
    // Base part first, name second: Read takes the values back in the same sequence, so a value
    // added here needs its counterpart at the same place there.
    VekAction::Write(reader);
    reader.WriteString(this->entityName);
}

void SetCamToFocus::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->entityName = reader.ReadString();
}

//------------------------------------------------------------------------------
const zString& SetCamToFocus::GetEntityName() const
{
    return this->entityName;
}
}

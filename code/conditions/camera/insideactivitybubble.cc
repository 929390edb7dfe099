/*
 * Tests whether the active camera or the player character is near the condition's entity. Evaluate
 * measures both distances from the entity's position, and one hit is enough. The "not" flag does
 * two things at once: it enlarges the radius and inverts the outcome, which is also stored in the
 * condition's result.
 */
#include "conditions/camera/insideactivitybubble.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/player/vekpcmanager.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::InsideActivityBubble, "Conditions::InsideActivityBubble",
                           Conditions::Condition);

namespace Conditions
{
//------------------------------------------------------------------------------
InsideActivityBubble::InsideActivityBubble() :
    notFlag(false),
    bubbleRadius(10.0f)
{
}

//------------------------------------------------------------------------------
void InsideActivityBubble::ParseArgs(const Util::CmdLineArgs& args)
{
    // Both fields are assigned on every parse, so a missing argument restores its default instead
    // of keeping an earlier value.
    this->notFlag = args.HasArg("not") && args.GetBoolArg("not");
    this->bubbleRadius = args.HasArg("bubbleRadius") ? args.GetFloatArg("bubbleRadius") : 10.0f;
}

//------------------------------------------------------------------------------
bool InsideActivityBubble::Evaluate()
{
    z_assert(this->entity.isvalid());
    // With radius 10 the inverted test uses 12. At distance 11 the plain test is false (11 is not
    // below 10) and the inverted one is false too (11 is below 12), so neither holds between the
    // two borders.
    const float radius = this->notFlag ? this->bubbleRadius * 1.2f : this->bubbleRadius;
    const vector3 center = this->entity->GetMatrix44(Attr::Transform).translation();
    bool inside = false;
    Game::Entity* camera = Managers::VekCameraManager::Instance()->GetActiveCamera();
    if (camera && (vector3::distance(camera->GetMatrix44(Attr::Transform).translation(), center) < radius))
    {
        inside = true;
    }
    // Without a player manager or a player entity, the camera alone decides.
    Game::Entity* pc = Managers::VekPcManager::HasInstance() ? Managers::VekPcManager::Instance()->GetPcEntity() : 0;
    if (pc && (vector3::distance(pc->GetMatrix44(Attr::Transform).translation(), center) < radius))
    {
        inside = true;
    }
    // With neither camera nor player, inside stays false, so the inverted condition holds.
    this->result = this->notFlag ? !inside : inside;
    return this->result;
}

//------------------------------------------------------------------------------
//  "not" follows the radius, so that the older record, which ended with the
//  radius, is the start of this one.
//------------------------------------------------------------------------------
void InsideActivityBubble::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteFloat(this->bubbleRadius);
    reader.WriteBool(this->notFlag);
}

void InsideActivityBubble::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->bubbleRadius = reader.ReadFloat();
    this->notFlag = reader.ReadBool();
}
}

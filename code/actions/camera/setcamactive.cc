/*
 * Switches the view to a named camera path and activates the location set-up of the same name.
 * ParseArgs settles the defaults and the blend time once, so Execute and the saved record work
 * with final values. Direction and axis stay text in the action and are turned into the camera
 * manager's codes only when it executes.
 */
#include "actions/camera/setcamactive.h"

#include "kernel/zassert.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/location/veklocationsetupmanager.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetCamActive, "Actions::SetCamActive", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetCamActive);

namespace Actions
{
//------------------------------------------------------------------------------
SetCamActive::SetCamActive() :
    blend(false),
    fromCutscene(false),
    speed(0.0f),
    useSplineCam(false),
    useFocusBlending(false),
    time(0.0f),
    change(0.0f),
    direction("Fast"),
    axis("NONE")
{
}

//------------------------------------------------------------------------------
void SetCamActive::ParseArgs(const Util::CmdLineArgs& args)
{
    this->path = GetRequiredStringArg(args, "path");
    this->blend = args.HasArg("blend") && args.GetBoolArg("blend");
    this->fromCutscene = args.HasArg("fromCutscene") && args.GetBoolArg("fromCutscene");
    this->time = args.HasArg("time") ? args.GetFloatArg("time") : 0.0f;
    // An explicit time above 0 wins; otherwise focusblendtime is used if it is above 0, else 0. So
    // time 1.5 with focusblendtime 2 gives 1.5, time 0 with focusblendtime 2 gives 2, and time -1
    // alone gives 0.
    if (!(this->time > 0.0f))
    {
        const float focusBlendTime = args.HasArg("focusblendtime") ? args.GetFloatArg("focusblendtime") : 0.0f;
        this->time = (focusBlendTime > 0.0f) ? focusBlendTime : 0.0f;
    }
    this->change = args.HasArg("change") ? args.GetFloatArg("change") : 0.0f;
    this->speed = args.HasArg("speed") ? args.GetFloatArg("speed") : 0.0f;
    // The fallback texts here and for the axis are the constructor's, so parsing without these
    // keys also resets an action that held other values.
    this->direction = args.HasArg("dir") ? args.GetStringArg("dir") : zString("Fast");
    this->axis = args.HasArg("axis") ? args.GetStringArg("axis") : zString("NONE");
    this->useSplineCam = args.HasArg("useSplineCam") && args.GetBoolArg("useSplineCam");
    this->useFocusBlending = args.HasArg("useFocusBlending") && args.GetBoolArg("useFocusBlending");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void SetCamActive::AssertValid()
{
    z_assert(this->path.IsValid());
    z_assert(this->direction.IsValid());
    z_assert(this->axis.IsValid());
}

//------------------------------------------------------------------------------
//  The location set-up of the same name takes effect with the places'
//  managers; the camera switch is all this does until then.
//------------------------------------------------------------------------------
void SetCamActive::Execute()
{
    this->AssertValid();
    using Managers::VekCameraManager;
    // Change, time and speed are neighbouring floats, followed by four bools, and their order
    // differs from that of the record. Swapping two of the same type would still compile, so check
    // the order against MoveToPath when editing.
    VekCameraManager::Instance()->MoveToPath(this->path, VekCameraManager::AxisCode(this->axis),
                                             VekCameraManager::DirectionCode(this->direction), this->change,
                                             this->time, this->speed, this->blend, this->fromCutscene,
                                             this->useSplineCam, this->useFocusBlending);
    // the location set-up of the same name says who is on stage in this view
    if (VekLocationSetupManager::HasInstance())
    {
        // The path doubles as the set-up's name. Without a location set-up manager only the camera
        // is moved.
        VekLocationSetupManager::Instance()->ActivateSetup(this->path);
    }
}

//------------------------------------------------------------------------------
void SetCamActive::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->path);
    reader.WriteBool(this->blend);
    reader.WriteBool(this->fromCutscene);
    reader.WriteFloat(this->time);
    reader.WriteFloat(this->change);
    reader.WriteFloat(this->speed);
    reader.WriteString(this->direction);
    reader.WriteString(this->axis);
    reader.WriteBool(this->useSplineCam);
    reader.WriteBool(this->useFocusBlending);
}

void SetCamActive::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // These reads follow Write value by value, so a new field must be added to both at the same
    // position. focusblendtime has no entry because time already holds the chosen result.
    this->path = reader.ReadString();
    this->blend = reader.ReadBool();
    this->fromCutscene = reader.ReadBool();
    this->time = reader.ReadFloat();
    this->change = reader.ReadFloat();
    this->speed = reader.ReadFloat();
    this->direction = reader.ReadString();
    this->axis = reader.ReadString();
    this->useSplineCam = reader.ReadBool();
    this->useFocusBlending = reader.ReadBool();
}
}

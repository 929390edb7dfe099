#pragma once
//------------------------------------------------------------------------------
//  Actions::SetCamActive: switches the camera to a path or set-up ("path",
//  required) through the camera manager's MoveToPath: "blend",
//  "fromCutscene", "useSplineCam", "useFocusBlending" (bools, default
//  false), "time" (the blending time; when absent or not above 0,
//  "focusblendtime" if above 0, else 0), "change" (path change time),
//  "speed" (camera speed), "dir" ("Forward", "Backward", anything else
//  "Fast"), "axis" ("X", "Y", "Z", anything else none).
//
//  All ten values are saved, the two flags after the others, so that a
//  restored action switches the same way. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetCamActive : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetCamActive);
    MESSAGE_DECLARE_ID;

public:
    SetCamActive();

    // MoveToPath with the codes of direction and axis
    void Execute() override;
    // path, direction and axis are set
    void AssertValid() override;
    // the keys above; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then path, blend, fromCutscene, time, change, speed, direction, axis,
    // useSplineCam, useFocusBlending
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // for the game's own code that builds the action
    void SetPath(const zString& s) { this->path = s; }
    void SetDirection(const zString& s) { this->direction = s; }
    void SetAxis(const zString& s) { this->axis = s; }
    void SetBlend(bool b) { this->blend = b; }
    void SetSpeed(float f) { this->speed = f; }
    const zString& GetPath() const { return this->path; }
    const zString& GetDirection() const { return this->direction; }
    const zString& GetAxis() const { return this->axis; }
    bool GetBlend() const { return this->blend; }
    float GetSpeed() const { return this->speed; }
    float GetTime() const { return this->time; }
    bool GetUseSplineCam() const { return this->useSplineCam; }
    bool GetUseFocusBlending() const { return this->useFocusBlending; }

private:
    zString path;
    bool blend;
    bool fromCutscene;
    float speed;
    bool useSplineCam;
    bool useFocusBlending;
    float time;
    float change;
    zString direction;
    zString axis;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetCamActive);

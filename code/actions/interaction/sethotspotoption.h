#pragma once
//------------------------------------------------------------------------------
//  Actions::SetHotspotOption: switches the highlighting of all hotspots:
//  "status" (optional; on when absent) goes into the application's
//  show-hotspots setting (kept in the user profile) and to the mouse-cursor
//  manager, which writes a change into every hotspot. Saves the status after
//  the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetHotspotOption : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetHotspotOption);
    MESSAGE_DECLARE_ID;

public:
    SetHotspotOption();
    ~SetHotspotOption() override;

    void Execute() override;
    // "status" optional, true when absent; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then the status
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetStatus(bool b);
    bool GetStatus() const;

private:
    bool status;
};

//------------------------------------------------------------------------------
inline void SetHotspotOption::SetStatus(bool b)
{
    this->status = b;
}

inline bool SetHotspotOption::GetStatus() const
{
    return this->status;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetHotspotOption);

#pragma once
//------------------------------------------------------------------------------
//  Actions::CreateRandomNumber: throws a die of "cubeSides" sides (required)
//  and keeps the value under "name" (optional; "default" when empty) in the
//  random-number manager, which the story's conditions ask and the save game
//  keeps. A die needs at least one side: 0 or fewer stops in AssertValid and
//  Validate reports it, since a negative count would store values of 0 or
//  less that no condition expects.
//
//  Saves the number of sides and the name after the framework part.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class CreateRandomNumber : public VekAction
{
    FOUNDATION_DECLARE_CLASS(CreateRandomNumber);
    MESSAGE_DECLARE_ID;

public:
    CreateRandomNumber();
    ~CreateRandomNumber() override;

    void Execute() override;
    // at least one side
    void AssertValid() override;
    // the entry "Sides" when there are fewer than one
    bool Validate(Ptr<Util::InfoLog> log) override;
    // "name" optional, "cubeSides" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetName(const zString& s);
    const zString& GetName() const;
    void SetNumberSidesCube(int n);
    int GetNumberSidesCube() const;

private:
    zString name;
    int numberSidesCube;
};

//------------------------------------------------------------------------------
inline const zString& CreateRandomNumber::GetName() const
{
    return this->name;
}

inline void CreateRandomNumber::SetNumberSidesCube(int n)
{
    this->numberSidesCube = n;
}

inline int CreateRandomNumber::GetNumberSidesCube() const
{
    return this->numberSidesCube;
}
}
FOUNDATION_REGISTER_CLASS(Actions::CreateRandomNumber);

#pragma once
//------------------------------------------------------------------------------
//  Actions::ChangeSkin: replaces the visible skins of a character by one.
//  The character is named by "who" (which wins over the action's entity; a
//  name of nobody does nothing) or is the action's entity. With an actor
//  graphics property every skin of its character's skin set that shows now
//  is taken off (Message::GfxRemSkin, in the set's order), "skin" is put on
//  (Message::GfxAddSkin) and the character's "CurrentSkin" becomes it (a
//  character without that attribute is logged); a character without actor
//  graphics keeps its skins and its "CurrentSkin".
//
//  Saved after the framework part: whether "who" was given, the name when it
//  was, and the skin; without "who" the loaded action needs its entity from
//  the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "attr/attributedefinition.h"

namespace Actions
{
class ChangeSkin : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ChangeSkin);
    MESSAGE_DECLARE_ID;

public:
    ChangeSkin();
    ~ChangeSkin() override;

    void Execute() override;
    // a character (entity or name) and a skin
    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    // "who" and "skin", both optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // whether "who" was given, the name (only then), the skin
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    const zString& GetWho() const;
    // not empty
    void SetSkin(const zString& w);
    const zString& GetSkin() const;

private:
    zString who;
    zString skin;
    bool whoGiven;
};

//------------------------------------------------------------------------------
inline const zString& ChangeSkin::GetWho() const
{
    return this->who;
}

inline const zString& ChangeSkin::GetSkin() const
{
    return this->skin;
}
}
FOUNDATION_REGISTER_CLASS(Actions::ChangeSkin);

namespace Attr
{
// the skin the character wears
extern const StringAttributeDefinition CurrentSkin;
}

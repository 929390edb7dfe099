#pragma once
//------------------------------------------------------------------------------
//  Actions::Combine: applies the item in hand to an entity. "item"
//  (optional) names the entity; without a name the action's own entity is
//  used. The first live entity of the name (more than one: logged; none:
//  logged, and nothing more) is handed the action, whose combine property
//  has the combine manager combine the held item with it. Prints
//  "The item=<name> will receive a combine action".
//
//  Validation: "<Item>" "No valid Item Name!" without entity and name. The
//  name is not saved: read back, the action works only on the entity saved
//  with it. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class Combine : public VekAction
{
    FOUNDATION_DECLARE_CLASS(Combine);
    MESSAGE_DECLARE_ID;

public:
    Combine();
    ~Combine() override;

    void Execute() override;
    // an entity or a name: "this->item.IsValid()"
    void AssertValid() override;
    bool Validate(Ptr<Util::InfoLog> log) override;
    // "item" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the framework part and the name (a save without it reads as before)
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // the entity to combine with, by name; not empty
    void SetWith(const zString& w);
    const zString& GetWith() const;

private:
    zString item;
};

//------------------------------------------------------------------------------
inline const zString& Combine::GetWith() const
{
    return this->item;
}
}
FOUNDATION_REGISTER_CLASS(Actions::Combine);

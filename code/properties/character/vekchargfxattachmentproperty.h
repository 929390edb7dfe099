#pragma once
//------------------------------------------------------------------------------
//  Properties::VekCharGfxAttachmentProperty: what hangs on a character's hard
//  points. Each plugged item or resource is one record, "<name>+Item+<hard
//  point>" or "<resource>+Resource+<hard point>", kept in "GfxAttachment"
//  (each record followed by ";") so that a loaded game plugs everything back.
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Properties
{
class VekCharGfxAttachmentProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(VekCharGfxAttachmentProperty);

public:
    VekCharGfxAttachmentProperty();
    ~VekCharGfxAttachmentProperty() override;

    // Actions::DoPlugItem and Actions::DoUnplugItem only
    void SetupAcceptedMessages() override;
    // a plug adds its record once; an unplug removes every record of the item or resource
    void HandleMessage(Message::Msg* msg) override;
    // the parent's, then "GfxAttachment", so that every character saves its records
    void SetupDefaultAttributes() override;
    // the records of "GfxAttachment", plugged back
    void OnLoad() override;
    // the records into "GfxAttachment"
    void OnSave() override;

    const zArray<zString>& GetAttachments() const;

private:
    zArray<zString> attachments;
};

//------------------------------------------------------------------------------
inline const zArray<zString>& VekCharGfxAttachmentProperty::GetAttachments() const
{
    return this->attachments;
}
}
FOUNDATION_REGISTER_CLASS(Properties::VekCharGfxAttachmentProperty);

namespace Attr
{
// the character's attachment records, each followed by ";"
extern const StringAttributeDefinition GfxAttachment;
}

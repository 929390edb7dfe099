/*
 * Sends itself as a combine request to an entity that is either named by the item or already set
 * on the action. Execute resolves the name first, then lets the base deliver the action, and last
 * prints the receiver's name. AssertValid and Validate both accept either source, one by asserting
 * and the other by reporting.
 */
#include "actions/interaction/combine.h"

#include "actions/interaction/namedentitylookup.h"
#include "actions/validationreport.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::Combine, "Actions::Combine", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::Combine);

namespace Actions
{
//------------------------------------------------------------------------------
Combine::Combine()
{
}

Combine::~Combine()
{
}

//------------------------------------------------------------------------------
void Combine::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("item"))
    {
        this->SetWith(args.GetStringArg("item"));
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void Combine::AssertValid()
{
    if (!this->HasEntity())
    {
        z_assert(this->item.IsValid());
    }
}

//------------------------------------------------------------------------------
bool Combine::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    report.Check(this->HasEntity() || this->item.IsValid(), "Item", "No valid Item Name!");
    return report.End();
}

//------------------------------------------------------------------------------
void Combine::Execute()
{
    this->AssertValid();
    // A name wins over an entity set earlier, which is replaced by the one found. If none is
    // found, nothing is sent and the earlier entity stays set.
    if (this->item.IsValid())
    {
        Game::Entity* found = FindFirstNamedEntity("Combine", this->item);
        if (!found)
        {
            return;
        }
        this->SetEntity(found);
    }
    z_assert(this->HasEntity());
    // held: a receiver may delete the entity
    Ptr<Game::Entity> target = this->GetEntity();
    VekAction::Execute();
    // The name is read after delivery, which is why the entity is held above. An entity without a
    // name attribute is printed with an empty name.
    const zString name = target->HasAttr(Attr::Name) ? target->GetString(Attr::Name) : zString();
    UI::Console::Instance()->Printf("The item=%s will receive a combine action", name.Get());
}

//------------------------------------------------------------------------------
void Combine::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->item);
}

void Combine::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // The type is tested first, so a record without the name leaves the item as it was and the
    // next value unread.
    if (reader.NextIsString())
    {
        this->item = reader.ReadString();
    }
}

//------------------------------------------------------------------------------
void Combine::SetWith(const zString& w)
{
    z_assert(w.IsValid());
    this->item = w;
}
}

#include "actions/camera/finishcloseup.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::FinishCloseUp, "Actions::FinishCloseUp", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::FinishCloseUp);

namespace Actions
{
//------------------------------------------------------------------------------
void FinishCloseUp::ParseArgs(const Util::CmdLineArgs& args)
{
    this->closeUpEntityName = GetRequiredStringArg(args, "closeUpEntity");
}

//------------------------------------------------------------------------------
void FinishCloseUp::Execute()
{
    zArray<Ptr<Game::Entity>> found = Managers::EntityManager::Instance()->GetEntitiesByAttr(
        Attr::Attribute(Attr::Name, this->closeUpEntityName), true, true);
    if (found.IsEmpty())
    {
        return;
    }
    this->SetEntity(found[0]);
    z_assert(this->entity.isvalid());
    // held: the entity's handler may drop the last other reference to this action
    Ptr<FinishCloseUp> self(this);
    this->entity->HandleMessage(this);
}

//------------------------------------------------------------------------------
void FinishCloseUp::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->closeUpEntityName);
}

void FinishCloseUp::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->closeUpEntityName = reader.ReadString();
}
}

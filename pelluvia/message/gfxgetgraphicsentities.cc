#include "message/gfxgetgraphicsentities.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxGetGraphicsEntities, "Message::GfxGetGraphicsEntities", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxGetGraphicsEntities);

namespace Message
{
GfxGetGraphicsEntities::GfxGetGraphicsEntities()
{
}
}

//------------------------------------------------------------------------------
//  A state object answers with the graphics of all its states: only the one it
//  shows stands in the level, the others keep wherever they were last put.
//------------------------------------------------------------------------------
bool Message::GfxGetGraphicsEntities::ShownBox(bbox3& box) const
{
    bbox3 shown;
    bool boxed = false;
    for (int i = 0; i < this->entities.Size(); i++)
    {
        const Ptr<Graphics::Entity>& e = this->entities[i];
        if (!e.isvalid() || !e->IsActive() || !e->GetVisible())
        {
            continue;
        }
        if (!boxed)
        {
            shown.begin_extend();
            boxed = true;
        }
        shown.extend(e->GetBox());
    }
    if (boxed)
    {
        box = shown;
    }
    return boxed;
}

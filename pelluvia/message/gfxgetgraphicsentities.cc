#include "message/gfxgetgraphicsentities.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxGetGraphicsEntities, "Message::GfxGetGraphicsEntities", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxGetGraphicsEntities);

namespace Message
{
GfxGetGraphicsEntities::GfxGetGraphicsEntities()
{
}
}

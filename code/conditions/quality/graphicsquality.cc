/*
 * Compares one word with the profile's graphics setting, read afresh on each call, so a changed
 * setting shows at the next evaluation.
 */
#include "conditions/quality/graphicsquality.h"

#include "loader/userprofile.h"

namespace Conditions
{
bool IsGraphicsSetting(const char* word)
{
    static const char* const Key = "GraphicsSetting";
    zString setting("High");
    Loader::UserProfile* profile = Loader::UserProfile::GetCurrent();
    if (profile && profile->IsLoaded() && profile->GetStream().HasAttr(Key))
    {
        setting = profile->GetStream().GetString(Key);
    }
    return setting == word;
}
}

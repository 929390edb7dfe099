/*
 * Loads a character's settings by checking the name first and then handing the path built under
 * the current user profile's folder to the inherited LoadFile.
 */
#include "loader/characterprofile.h"

#include "db2/server.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Loader::CharacterProfile, "Loader::CharacterProfile", Loader::UserProfile);

namespace Loader
{
bool CharacterProfile::LoadCharacter(const zString& characterName)
{
    if (!Db2::Server::IsValidFileName(characterName))
    {
        LogPrintf("CharacterProfile::LoadCharacter(): '%s' is no valid character name\n", characterName.Get());
        return false;
    }
    return this->LoadFile(GetCharacterFilePath(characterName));
}

zString CharacterProfile::GetCharacterFilePath(const zString& characterName)
{
    UserProfile* current = UserProfile::GetCurrent();
    // A user profile must be current before this is called, since its folder starts the path.
    z_assert(0 != current);
    zString path;
    path.Format("%s/character/%s.xml", current->GetProfileDirectory().Get(), characterName.Get());
    return path;
}
}

#pragma once
//------------------------------------------------------------------------------
//  Loader::CharacterProfile: a profile whose settings file belongs to one
//  character: "character/<name>.xml" in the folder of the current user
//  profile, whatever this profile's own name is.
//------------------------------------------------------------------------------
#include "loader/userprofile.h"

namespace Loader
{
class CharacterProfile : public UserProfile
{
    FOUNDATION_DECLARE_CLASS(CharacterProfile);

public:
    // opens the character's file as Load opens the settings file; a character name
    // that cannot be a file name is refused, logged
    virtual bool LoadCharacter(const zString& characterName);
    // the character's file in the current user profile's folder
    static zString GetCharacterFilePath(const zString& characterName);
};
}

#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsGraphicsSetting: whether the graphics setting the player
//  chose is exactly the word (case matters): the text of the current user
//  profile's "GraphicsSetting", "High" when the profile has none (or there
//  is no profile). Shared by the three quality conditions.
//------------------------------------------------------------------------------
namespace Conditions
{
bool IsGraphicsSetting(const char* word);
}

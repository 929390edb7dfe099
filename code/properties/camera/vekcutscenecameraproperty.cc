#include "properties/camera/vekcutscenecameraproperty.h"

#include "game/entity.h"
#include "managers/cutscene/vekcutscenemanager.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekCutsceneCameraProperty, "Properties::VekCutsceneCameraProperty",
                           Properties::CutsceneCameraProperty);

namespace Attr
{
const StringAttributeDefinition CutsceneScript("CutsceneScript", ReadOnly, zString());
}

namespace Properties
{
//------------------------------------------------------------------------------
void VekCutsceneCameraProperty::SetupDefaultAttributes()
{
    CutsceneCameraProperty::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::CutsceneScript);
}

zString VekCutsceneCameraProperty::GetCutsceneScript() const
{
    Game::Entity* entity = this->GetEntity();
    if (!entity->HasAttr(Attr::CutsceneScript) || !entity->GetString(Attr::CutsceneScript).IsValid())
    {
        return zString("");
    }
    return entity->GetString(Attr::CutsceneScript);
}

//------------------------------------------------------------------------------
//  The cut-scene's start may finish an older one, whose end reaches back
//  here: the entity is held across it.
//------------------------------------------------------------------------------
void VekCutsceneCameraProperty::PlayCutsceneCamera()
{
    Ptr<Game::Entity> entity = this->GetEntity();
    const zString script = this->GetCutsceneScript();
    if (!script.IsEmpty())
    {
        Managers::VekCutsceneManager::Instance()->StartCutscene(script, true);
    }
    CutsceneCameraProperty::PlayCutsceneCamera();
}

void VekCutsceneCameraProperty::StopCutsceneCamera()
{
    Ptr<Game::Entity> entity = this->GetEntity();
    const zString script = this->GetCutsceneScript();
    Managers::VekCutsceneManager* cutscenes = Managers::VekCutsceneManager::Instance();
    if (!script.IsEmpty() && (cutscenes->GetCurrentName() == script))
    {
        cutscenes->FinishCutscene();
    }
    CutsceneCameraProperty::StopCutsceneCamera();
}

void VekCutsceneCameraProperty::RewindCutsceneCamera()
{
    Ptr<Game::Entity> entity = this->GetEntity();
    const zString script = this->GetCutsceneScript();
    if (!script.IsEmpty())
    {
        Managers::VekCutsceneManager::Instance()->StartCutscene(script, true);
    }
    CutsceneCameraProperty::RewindCutsceneCamera();
}
}

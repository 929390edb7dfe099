/*
 * Holds what loading needs between levels: the user profile, the progress window and the list of
 * loaders. LoadLevel hands control to LevelLoader, which calls back here for progress and for
 * LoadEntities, where the attached loaders do their work. Updating the display and moving or
 * reading the progress need an open server. Close drops the window and the loaders but keeps the
 * profile, which the destructor closes; Close must come before destruction.
 */
#include "loader/server.h"

#include "loader/levelloader.h"

FOUNDATION_IMPLEMENT_CLASS(Loader::Server, "Loader::Server", Foundation::RefCounted);

namespace Loader
{
// The one living server: the constructor sets it and asserts that there was none, and the
// destructor clears it.
Server* Server::Singleton = 0;
const char* const Server::ProgressResourceName = "gui/progressbar";

//------------------------------------------------------------------------------
Server::Server() :
    isOpen(false),
    progressBarShown(true)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
Server::~Server()
{
    z_assert(!this->isOpen);
    // the profile dies with the server: nobody may find it as the current one afterwards
    if (this->userProfile.isvalid() && UserProfile::GetCurrent() == this->userProfile.get())
    {
        // Reached only while this server's own profile is the current one; a different profile
        // made current since then is left alone.
        UserProfile::SetCurrent(0);
    }
    // Open goes on without a loaded profile, so there may be nothing to close.
    if (this->userProfile.isvalid() && this->userProfile->IsLoaded())
    {
        this->userProfile->Close();
    }
    Singleton = 0;
}

//------------------------------------------------------------------------------
Server* Server::Instance()
{
    // Asserts that a server exists; HasInstance is the way to ask without that demand.
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool Server::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
//  A profile that cannot be loaded (an unreadable folder) is logged by the
//  profile; the program still runs, without settings.
//------------------------------------------------------------------------------
bool Server::Open()
{
    z_assert(!this->isOpen);
    this->userProfile = this->CreateUserProfile();
    this->userProfile->SetName("default");
    this->userProfile->Load();
    // The profile becomes current even if loading it failed, so code that needs the current
    // profile's folder, such as GetCharacterFilePath, still finds one.
    UserProfile::SetCurrent(this->userProfile);
    this->progressWindow = this->CreateProgressWindow();
    // The window is only prepared here and not opened; until it is open, UpdateProgressDisplay
    // draws nothing.
    this->progressWindow->SetResourceName(ProgressResourceName);
    this->isOpen = true;
    return true;
}

//------------------------------------------------------------------------------
void Server::Close()
{
    z_assert(this->isOpen);
    if (this->progressWindow->IsOpen())
    {
        this->progressWindow->Close();
    }
    this->progressWindow = 0;
    // The loaders go with the closing server, so they have to be attached again after a later
    // Open.
    this->RemoveAllLoaders();
    this->isOpen = false;
}

//------------------------------------------------------------------------------
UserProfile* Server::CreateUserProfile() const
{
    return UserProfile::Create();
}

//------------------------------------------------------------------------------
UI::ProgressBarWindow* Server::CreateProgressWindow() const
{
    return UI::ProgressBarWindow::Create();
}

//------------------------------------------------------------------------------
CharacterProfile* Server::CreateCharacterProfile() const
{
    return CharacterProfile::Create();
}

//------------------------------------------------------------------------------
bool Server::LoadLevel(const zString& levelName)
{
    z_assert(levelName.IsValid());
    return LevelLoader::Load(levelName);
}

//------------------------------------------------------------------------------
void Server::UpdateProgressDisplay()
{
    z_assert(this->IsOpen());
    // A closed window is no error: loaders report their steps the same way whether or not the
    // display is showing.
    if (this->progressWindow->IsOpen())
    {
        this->progressWindow->Render();
    }
}

//------------------------------------------------------------------------------
void Server::ProgressStep(const zString& text)
{
    // The text is set first so that the frame rendered next already shows it.
    this->SetProgressText(text);
    this->UpdateProgressDisplay();
}

//------------------------------------------------------------------------------
bool Server::IsProgressIndicatorOpen() const
{
    // The window exists only between Open and Close, so the pointer is tested first; unlike the
    // other progress queries, this one may be asked of a closed server.
    return this->progressWindow.isvalid() && this->progressWindow->IsOpen();
}

//------------------------------------------------------------------------------
void Server::AdvanceProgress(int steps)
{
    z_assert(this->IsOpen());
    // The entity and environment loaders follow this with ProgressStep, which renders the window
    // if it is open.
    this->progressWindow->AdvanceProgress(steps);
}

//------------------------------------------------------------------------------
int Server::GetProgress() const
{
    z_assert(this->IsOpen());
    return this->progressWindow->GetProgress();
}

//------------------------------------------------------------------------------
int Server::GetMaxProgress() const
{
    z_assert(this->IsOpen());
    return this->progressWindow->GetMaxProgress();
}

//------------------------------------------------------------------------------
const zString& Server::GetProgressText() const
{
    z_assert(this->IsOpen());
    return this->progressWindow->GetText();
}

//------------------------------------------------------------------------------
void Server::AttachLoader(LayerFilter* loader)
{
    z_assert(0 != loader);
    // The order of attaching is the order of running in LoadEntities, and a loader attached twice
    // runs twice.
    this->loaders.Append(loader);
}

//------------------------------------------------------------------------------
void Server::RemoveAllLoaders()
{
    this->loaders.Clear();
}

//------------------------------------------------------------------------------
void Server::LoadEntities(const zArray<zString>& activeLayers)
{
    for (int i = 0; i < this->loaders.Size(); i++)
    {
        // The result is not looked at, so a loader that returns false does not keep the later ones
        // from running.
        this->loaders[i]->Load(activeLayers);
    }
}
}

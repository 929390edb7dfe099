#pragma once
//------------------------------------------------------------------------------
//  Loader::Server: builds the world of one level from the world database and
//  shows the loading screen while it does.
//
//  LoadLevel runs the level loader: physics and graphics levels, the level's
//  instance rows, the attached loaders (in attach order: the application
//  attaches the entity loader, then the environment loader) and the
//  navigation map. Whoever loads something opens and closes the progress
//  display around it (OpenProgressIndicator / CloseProgressIndicator);
//  LoadLevel itself only reports into it.
//
//  The server also owns the current user profile, named "default", created
//  when it opens; it is the profile character files are found in.
//
//  A singleton; the game derives its own server. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "loader/characterprofile.h"
#include "loader/layerfilter.h"
#include "loader/userprofile.h"
#include "ui/progressbarwindow.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Loader
{
class Server : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Server);

public:
    // asserts when a loader server exists already
    Server();
    ~Server() override;
    // asserts when none exists
    static Server* Instance();
    static bool HasInstance();

    //--- virtual operations after the root's, in this order ------------------------
    // creates, names ("default") and loads the user profile, which becomes the current
    // one, and creates the progress window
    virtual bool Open();
    // closes the progress window, drops it and every loader; the profile stays
    virtual void Close();
    virtual UserProfile* CreateUserProfile() const;
    virtual CharacterProfile* CreateCharacterProfile() const;
    // builds the level's world; the name must not be empty
    virtual bool LoadLevel(const zString& levelName);
    // one frame of the loading screen, when the progress display is open
    virtual void UpdateProgressDisplay();
    // the loading window Open makes, before it is given its resource: the framework's
    // progress bar window; a game makes its own loading screen here
    virtual UI::ProgressBarWindow* CreateProgressWindow() const;

    bool IsOpen() const;

    //--- the progress display; each asserts the server is open ------------------------
    // shows the loading window from 0 with the placeholder text and draws a frame
    void OpenProgressIndicator();
    void CloseProgressIndicator();
    bool IsProgressIndicatorOpen() const;
    void SetProgressText(const zString& text);
    // a step of a loading sequence: the text, then a frame of the loading screen
    void ProgressStep(const zString& text);
    // adds steps, held at the maximum
    void AdvanceProgress(int steps);
    // asserts v > 0
    void SetMaxProgress(int v);
    int GetProgress() const;
    int GetMaxProgress() const;
    const zString& GetProgressText() const;
    // whether the loading screen shows the bar and texts (true when made); handed to
    // the window every time the display opens
    void SetProgressBarShown(bool b);
    bool IsProgressBarShown() const;

    //--- loaders ----------------------------------------------------------------------
    void AttachLoader(LayerFilter* loader);
    void RemoveAllLoaders();
    int GetNumLoaders() const;
    // runs every attached loader in attach order; their results are not used
    void LoadEntities(const zArray<zString>& activeLayers);

    UserProfile* GetUserProfile() const;
    // the loading window; null while the server is closed. Owned by the server
    UI::ProgressBarWindow* GetProgressWindow() const;

    // the progress window's resource
    static const char* const ProgressResourceName;

private:
    static Server* Singleton;

    bool isOpen;
    bool progressBarShown;
    Ptr<UserProfile> userProfile;
    zArray<Ptr<LayerFilter>> loaders;
    Ptr<UI::ProgressBarWindow> progressWindow;
};

//------------------------------------------------------------------------------
inline UI::ProgressBarWindow* Server::GetProgressWindow() const
{
    return this->progressWindow.get_unsafe();
}

inline bool Server::IsOpen() const
{
    return this->isOpen;
}

inline void Server::SetProgressText(const zString& text)
{
    z_assert(this->IsOpen());
    this->progressWindow->SetText(text);
}

inline void Server::OpenProgressIndicator()
{
    z_assert(this->IsOpen());
    this->progressWindow->Open();
    this->progressWindow->SetShowProgressBar(this->progressBarShown);
    this->progressWindow->SetText("No Progress Indicator Text Set!");
    this->progressWindow->Render();
}

inline void Server::CloseProgressIndicator()
{
    z_assert(this->IsOpen());
    this->progressWindow->Close();
}

inline void Server::SetMaxProgress(int v)
{
    z_assert(this->IsOpen());
    this->progressWindow->SetMaxProgress(v);
}

inline void Server::SetProgressBarShown(bool b)
{
    this->progressBarShown = b;
}

inline bool Server::IsProgressBarShown() const
{
    return this->progressBarShown;
}

inline int Server::GetNumLoaders() const
{
    return this->loaders.Size();
}

inline UserProfile* Server::GetUserProfile() const
{
    return this->userProfile;
}
}

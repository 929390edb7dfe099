#include "actions/camera/startintromovie.h"

#include "application/app.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::StartIntroMovie, "Actions::StartIntroMovie", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::StartIntroMovie);

namespace Actions
{
namespace
{
const char* const IntroMovieState = "IntroMovieVozedidov";
}

//------------------------------------------------------------------------------
//  Switching to a state the application lacks would stop the program at the
//  next frame: without the movie state the game goes on.
//------------------------------------------------------------------------------
void StartIntroMovie::Execute()
{
    Application::App* app = Application::App::Instance();
    if (0 == app->FindStateHandlerByName(IntroMovieState))
    {
        LogPrintf("Actions::StartIntroMovie: the application has no state '%s'; the game goes on\n",
                  IntroMovieState);
        return;
    }
    app->RequestState(IntroMovieState);
}
}

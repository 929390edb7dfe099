/*
 * Builds the state the tool windows need in a fixed order: GUI first, then path assigns, servers
 * and node list, because the node list is created against what stands before it. TearDown undoes
 * this in reverse, closing the GUI first. The two static helpers turn a text view into plain
 * strings, so tests can compare its content.
 */
#include "viewerwindowfixture.h"

#include "file/zfileserver2.h"
#include "gui/zguitextview.h"

namespace guitest
{
void ViewerWindowTest::SetUp()
{
    // The size is assigned ahead of the base SetUp, so that call already finds it.
    this->displayWidth = 640;
    this->displayHeight = 480;
    SampleGuiGlTest::SetUp();
    zFileServer2* fs = zFileServer2::Instance();
    fs->SetAssign("proj", BRINHOLT_DATA_DIR "/");
    fs->SetAssign("export", BRINHOLT_DATA_DIR "/export/");
    fs->SetAssign("meshes", BRINHOLT_DATA_DIR "/export/meshes/");
    this->ks->New("zvariableserver", "/sys/servers/variable");
    this->ks->New("zanimationserver", "/sys/servers/anim");
    if (!this->ks->Lookup("/usr"))
    {
        this->ks->New("zroot", "/usr");
    }
    this->nodeList = zNodeList::Create();
    this->nodeList->SetLoadLight(false);
    this->nodeList->AddDefaultEntry();
}

void ViewerWindowTest::TearDown()
{
    // the windows go before the scene they point into
    if (this->gui && this->gui->IsOpen())
    {
        this->gui->Close();
    }
    if (zNodeList::HasInstance())
    {
        zNodeList::Destroy();
    }
    SampleGuiGlTest::TearDown();
}

void ViewerWindowTest::LoadEntry(const std::string& path)
{
    this->nodeList->LoadObject(zString(path.c_str()));
}

std::string ViewerWindowTest::Lines(zGuiTextView* view)
{
    std::string out;
    for (int i = 0; i < view->GetNumLines(); i++)
    {
        // Lines "a" and "b" give "a b"; an empty view gives an empty string.
        out += std::string(i ? " " : "") + view->GetLine(i);
    }
    return out;
}

int ViewerWindowTest::LineOf(zGuiTextView* view, const std::string& text)
{
    for (int i = 0; i < view->GetNumLines(); i++)
    {
        // The whole line must match, and of equal lines the first wins.
        if (text == view->GetLine(i))
        {
            return i;
        }
    }
    return -1;
}
}

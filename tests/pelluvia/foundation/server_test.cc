/*
 * Brings the Foundation server up and down on temporary folders and checks what it sets up in the
 * kernel: engine servers, resource roots, path assigns, mounted archives and the hooks of the
 * start-up script. The fixture only constructs the server, so a test can write files below the
 * home folder or change settings before it calls Open itself. Kernel output goes to a capturing
 * log, which the tests search for messages. A derived fixture opens the server on the built sample
 * data instead.
 */
#include "foundation/server.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "fixtures/zpkwriter.h"
#include "input2/inputserver.h"
#include "kernel/zclass.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "misc/zcaptureserver.h"
#include "misc/zprefserver.h"
#include "scene/zsceneserver.h"
#include "script/zscriptserver.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/scopedenv.h"
#include "support/testenv.h"

namespace
{
// The engine servers in the order the engine is brought up, written out here rather than
// taken from the server, so that a slip in its table shows.
struct ServerRow
{
    // The last part of the path is also the name of the kernel object, which the test of the
    // creation order compares.
    const char* path;
    const char* className;
};
// The order of the rows is tested as well as their content, so a new server belongs at the place
// where Open creates it.
const ServerRow EngineServers[] = {
    {"/sys/servers/script", "ztclserver"},      {"/sys/servers/console", "zconserver"},
    {"/sys/servers/gfx", "zd3d9server"},        {"/sys/servers/scene", "zsceneserver"},
    {"/sys/servers/variable", "zvariableserver"}, {"/sys/servers/resource", "zresourceserver"},
    {"/sys/servers/input", "zdi8server"},       {"/sys/servers/anim", "zanimationserver"},
    {"/sys/servers/audio", "zxactsoundserver3"}, {"/sys/servers/particle2", "zparticleserver2"},
    {"/sys/servers/gui", "zguiserver"},         {"/sys/servers/shadow", "zshadowserver2"},
    {"/sys/servers/video", "zdshowserver"},     {"/sys/servers/locale", "zlocaleserver"},
    {"/sys/servers/capture", "zcaptureserver"}, {"/sys/servers/pref", "zwin32prefserver"},
};

// Vendor and application name both become folders below the user folder, as in
// user:Quayside/Brinholt/, and are passed on to the preference server.
const char* const Vendor = "Quayside";
const char* const App = "Brinholt";

// Gives each test a server of its own, constructed but not yet open. Only one may exist at a time,
// so it has to be deleted before the next test constructs another.
class FoundationServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        this->home = testenv::MakeTempDir("home");
        this->server = new Foundation::Server(Vendor, App, "bin:Brinholt - 1.0");
        // The kernel and its file server exist from here on, before Open, which is why the log
        // handler and the home assign can be set right away.
        this->ks = this->server->GetKernelServer();
        this->ks->SetLogHandler(&this->log);
        // the program's folder as the test lays it out
        zFileServer2::Instance()->SetAssign("home", (this->home + "/").c_str());
    }

    void TearDown() override
    {
        // A test may have closed the server itself or never opened it. Close is fatal on a closed
        // server and the destructor is fatal on an open one, so both states need telling apart.
        if (this->server->IsOpen())
        {
            this->server->Close();
        }
        delete this->server;
    }

    // a file below the home folder, its folders created
    void WriteHomeFile(const std::string& relPath, const std::string& text)
    {
        // The folder is everything before the last slash. For data/levels.zpk that is the data
        // folder below home; for a bare name such as z_home.zpk it is the home folder itself.
        const std::string path = this->home + "/" + relPath;
        ASSERT_TRUE(zFileServer2::Instance()->MakePath(path.substr(0, path.rfind('/')).c_str()));
        ASSERT_TRUE(testenv::WriteFile(path, text)) << path;
    }

    // Writes the script to the place where the server looks by default. It has to be called before
    // Open, which runs the script.
    void WriteStartupScript(const std::string& text)
    {
        this->WriteHomeFile("export/scripts/startup.tcl", text);
    }

    // a Tcl expression's value in the engine's interpreter
    std::string Eval(const char* script)
    {
        // Works only on an open server, since asking for the script server before Open is fatal.
        zString result;
        EXPECT_TRUE(this->server->GetScriptServer()->Run(script, result)) << script;
        return result.Get();
    }

    // Resolves the assigns in a path, so that two different spellings can be compared by the place
    // they lead to.
    std::string Mangle(const char* path) const
    {
        return zFileServer2::Instance()->ManglePath(path).Get();
    }

    // Reads by way of the engine's file server and not straight from disk, so that files inside
    // mounted archives are found too. A file that does not open gives an empty string.
    std::string ReadThroughFileServer(const char* path) const
    {
        zFile* file = zFileServer2::Instance()->NewFileObject();
        std::string text;
        if (file->Open(path, "rb"))
        {
            std::vector<char> buf(size_t(file->GetSize()));
            // The text takes the number of bytes that Read reports, not the number asked for, so a
            // short read shows up as a shorter string.
            text.assign(buf.data(), size_t(file->Read(buf.data(), int(buf.size()))));
            file->Close();
        }
        // Given back on both paths, whether the file opened or not.
        file->Release();
        return text;
    }

    // Kept without a trailing slash; the home assign and WriteHomeFile each add their own.
    std::string home;
    testenv::CapturingLog log;  // outlives the server, which hands the kernel its own handler back
    Foundation::Server* server = nullptr;
    // Belongs to the server, whose destructor shuts the kernel down, so it must not be used after
    // the server is deleted.
    zKernelServer* ks = nullptr;
};

TEST_F(FoundationServerTest, OpenCreatesTheArchiveFileServerAndTheEngineServersInTableOrder)
{
    ASSERT_TRUE(this->server->Open());

    // Checked apart from the table, because this server is not one of those that Close releases.
    zRoot* fileServer = this->ks->Lookup("/sys/servers/file2");
    ASSERT_NE(nullptr, fileServer);
    EXPECT_STREQ("zzpkfileserver", fileServer->GetClass()->GetName());

    std::vector<std::string> expectedOrder;
    for (const ServerRow& row : EngineServers)
    {
        SCOPED_TRACE(row.path);
        zRoot* obj = this->ks->Lookup(row.path);
        ASSERT_NE(nullptr, obj);
        EXPECT_STREQ(row.className, obj->GetClass()->GetName());
        expectedOrder.push_back(obj->GetName());
    }
    // children keep their creation order; the kernel's own servers come first
    std::vector<std::string> createdOrder;
    // Walks all the children and keeps the names that the table knows, in the order they are met.
    // Servers outside the table, such as file2, are passed over, so their position does not
    // disturb the comparison.
    for (zRoot* child = this->ks->Lookup("/sys/servers")->GetHead(); child; child = child->GetSucc())
    {
        for (const std::string& name : expectedOrder)
        {
            if (name == child->GetName())
            {
                createdOrder.push_back(name);
            }
        }
    }
    EXPECT_EQ(expectedOrder, createdOrder);
    // The accessor must answer the very object in the kernel's tree, not another script server.
    EXPECT_EQ(this->ks->Lookup("/sys/servers/script"), this->server->GetScriptServer());
}

// Without a window to draw into (here: no display at all) the engine does not come up: the
// servers made before the graphics server go again, none after it is made, the log says why,
// and the server stays closed for its owner to delete.
TEST_F(FoundationServerTest, WithoutAWindowOpenFailsAndLeavesNoEngineServerBehind)
{
    // The X11 driver makes SDL depend on the display named next. With a driver that needs no
    // display the window could be made after all. Both variables have to be set before Open, which
    // makes the window.
    testenv::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    testenv::ScopedEnv display("DISPLAY", ":4095");  // a display number no server here uses
    EXPECT_FALSE(this->server->Open());
    EXPECT_FALSE(this->server->IsOpen());
    for (const ServerRow& row : EngineServers)
    {
        EXPECT_EQ(nullptr, this->ks->Lookup(row.path)) << row.path;
    }
    // The entry for the window must be absent as well, not just the servers.
    EXPECT_EQ(nullptr, this->ks->Lookup("/sys/env/hwnd"));
    EXPECT_TRUE(this->log.Contains("zWin32WindowHandler: the window could not be made\n")) << this->log.text;
    EXPECT_TRUE(this->log.Contains(
        "Foundation::Server: the graphics server could not make its window, the engine does not start\n"))
        << this->log.text;
}

TEST_F(FoundationServerTest, AppDataIsTheApplicationFolderInsideTheVendorFolderOfTheUserFolder)
{
    ASSERT_TRUE(this->server->Open());
    zFileServer2* fs = zFileServer2::Instance();
    // The assign is stored as written, with the user: prefix still in it. The next check resolves
    // both steps and compares the places they lead to.
    EXPECT_STREQ("user:Quayside/Brinholt/", fs->GetAssign("appdata").Get());
    EXPECT_EQ(this->Mangle("user:") + "/Quayside/Brinholt/capture", this->Mangle("appdata:capture"));
    // Open has handed the names given to the constructor on to the capture and preference servers;
    // the test sets nothing on them itself.
    EXPECT_STREQ("appdata:capture", zCaptureServer::Instance()->GetBaseDirectory().Get());
    EXPECT_STREQ(Vendor, zPrefServer::Instance()->GetCompanyName().Get());
    EXPECT_STREQ(App, zPrefServer::Instance()->GetApplicationName().Get());
}

TEST_F(FoundationServerTest, ProjIsHomeWithoutAProjectDirectory)
{
    ASSERT_TRUE(this->server->Open());
    // Home was assigned by the fixture and no project directory was set, so both spellings must
    // resolve to the same place.
    EXPECT_EQ(this->Mangle("home:export/db"), this->Mangle("proj:export/db"));
}

TEST_F(FoundationServerTest, ProjIsTheProjectDirectoryWhenOneIsSet)
{
    const std::string project = testenv::MakeTempDir("project");
    // Has to come before Open, which defines the proj assign. The folder is passed without a
    // trailing slash, and the resolved path must still have one between it and export.
    this->server->SetProjectDirectory(project.c_str());
    ASSERT_TRUE(this->server->Open());
    EXPECT_EQ(project + "/export/db", this->Mangle("proj:export/db"));
}

TEST_F(FoundationServerTest, ResourceRootsArePlainObjectsReachedByPoolType)
{
    ASSERT_TRUE(this->server->Open());
    // The position in this array is the pool type, 0 for graphics and 1 for the interface. The
    // loop below is bounded by the server's own constant, so a new pool type needs its path added
    // here.
    const char* paths[] = {"/res/gfx", "/res/gui"};
    for (int type = 0; type < Foundation::Server::NumResourcePoolTypes; type++)
    {
        SCOPED_TRACE(paths[type]);
        zRoot* pool = this->ks->Lookup(paths[type]);
        ASSERT_NE(nullptr, pool);
        EXPECT_STREQ("zroot", pool->GetClass()->GetName());
        EXPECT_EQ(pool, this->server->GetResourcePool(type));
    }
    // With two pool types, 2 is the first value past the end; the next check takes the first value
    // below the start.
    EXPECT_ENGINE_DEATH(this->server->GetResourcePool(2),
                        testenv::AssertionRegex("(type >= 0) && (type < NumResourcePoolTypes)",
                                                "foundation/server.cc"));
    EXPECT_ENGINE_DEATH(this->server->GetResourcePool(-1), "type < NumResourcePoolTypes");
}

TEST_F(FoundationServerTest, ResourcePoolsAndScriptServerAreFatalBeforeOpen)
{
    // Pool type 0 is within the range, so the stop comes from the reference that Open has not
    // filled yet and not from the range check.
    EXPECT_ENGINE_DEATH(this->server->GetResourcePool(0), "Null pointer access through zRef!");
    EXPECT_ENGINE_DEATH(this->server->GetScriptServer(), "Null pointer access through zRef!");
}

TEST_F(FoundationServerTest, AnArchiveInTheDataFolderIsReadableUnderItsPaths)
{
    // The archive is written before Open, because it is mounted there.
    fixtures::ZpkWriter zpk;
    zpk.BeginDir("levels");
    zpk.AddFile("cottage.txt", "the keeper's cottage");
    zpk.EndDir();
    this->WriteHomeFile("data/levels.zpk", zpk.Bytes());

    ASSERT_TRUE(this->server->Open());
    // The content appears in the folder of the archive, without the archive's name in the path:
    // levels/cottage.txt inside data/levels.zpk is found as data/levels/cottage.txt.
    EXPECT_TRUE(zFileServer2::Instance()->FileExists("home:data/levels/cottage.txt"));
    EXPECT_EQ("the keeper's cottage", this->ReadThroughFileServer("home:data/levels/cottage.txt"));
}

TEST_F(FoundationServerTest, ArchivesAreMountedFromHomeThenExportThenData)
{
    // names against the folder order, so that a mount in name order shows
    const char* archives[] = {"z_home.zpk", "export/m_export.zpk", "data/a_data.zpk"};
    for (const char* name : archives)
    {
        fixtures::ZpkWriter zpk;
        zpk.BeginDir("content");
        // The entry is named after its archive and contains the archive's relative path, so the
        // text read back tells which archive it came from. For export/m_export.zpk the entry is
        // m_export.zpk.txt.
        zpk.AddFile(std::string(name).substr(std::string(name).rfind('/') + 1) + ".txt", name);
        zpk.EndDir();
        this->WriteHomeFile(name, zpk.Bytes());
    }
    ASSERT_TRUE(this->server->Open());

    std::vector<size_t> positions;
    for (const char* name : archives)
    {
        // The place of a name in the log stands for the time of its mounting, as later messages
        // follow earlier ones. The quote added to the name matches the end of the quoted file path
        // in the message.
        const size_t at = this->log.text.find(std::string(name) + "'");
        ASSERT_NE(std::string::npos, at) << name << " was not mounted:\n" << this->log.text;
        positions.push_back(at);
    }
    EXPECT_LT(positions[0], positions[1]);
    EXPECT_LT(positions[1], positions[2]);
    // All three archives have a folder called content, yet each stays below the folder its archive
    // lies in, so this path leads to the one in export.
    EXPECT_EQ("export/m_export.zpk", this->ReadThroughFileServer("home:export/content/m_export.zpk.txt"));
}

TEST_F(FoundationServerTest, ADamagedArchiveIsRefusedAndTheOthersStillMount)
{
    // Plain text under an archive's name, in the same folder as a good archive, so that the two
    // are met by the same mounting.
    this->WriteHomeFile("data/broken.zpk", "ZPK1 this is no archive");
    fixtures::ZpkWriter zpk;
    zpk.BeginDir("levels");
    zpk.AddFile("garden.txt", "the garden");
    zpk.EndDir();
    this->WriteHomeFile("data/good.zpk", zpk.Bytes());

    ASSERT_TRUE(this->server->Open());
    EXPECT_TRUE(this->log.Contains("Error reading header in zpk file '" + this->home + "/data/broken.zpk'"))
        << this->log.text;
    // The file comes from the other archive, which shows that the refusal did not end the
    // mounting.
    EXPECT_EQ("the garden", this->ReadThroughFileServer("home:data/levels/garden.txt"));
    EXPECT_FALSE(zFileServer2::Instance()->FileExists("home:data/broken.zpk/anything"));
}

TEST_F(FoundationServerTest, TheStartupScriptRunsAfterTheServersAndAssignsThenOnStartup)
{
    // The script body notes whether the resource root exists and what appdata is while it runs, so
    // both must be in place by then. OnStartup adds its own entry, which can only come last if it
    // is called after the whole body has run.
    this->WriteStartupScript("lappend ::order script [exists /res/gui] [/sys/servers/file2.getassign appdata]\n"
                             "proc OnStartup {} { lappend ::order OnStartup }\n");
    ASSERT_TRUE(this->server->Open());
    EXPECT_EQ("script 1 user:Quayside/Brinholt/ OnStartup", this->Eval("set ::order"));
    EXPECT_FALSE(this->log.Contains("*** Foundation::Server")) << this->log.text;
}

TEST_F(FoundationServerTest, TheStartupScriptDirectoryCanBeReplacedBeforeOpen)
{
    this->WriteHomeFile("tools/startup.tcl", "set ::from tools\n");
    // The server looks for startup.tcl in this directory. The setting has to be made before Open,
    // which runs the script.
    this->server->SetScriptDirectory("home:tools/");
    ASSERT_TRUE(this->server->Open());
    EXPECT_EQ("tools", this->Eval("set ::from"));
}

TEST_F(FoundationServerTest, AMissingStartupScriptIsLoggedAndOpenGoesOn)
{
    // No script was written, so the home folder has none to run. Open still has to answer true.
    ASSERT_TRUE(this->server->Open());
    EXPECT_TRUE(this->server->IsOpen());
    // Two messages are expected: this one says that the file could not be opened, the next is the
    // Foundation server's own report of the failed start-up.
    EXPECT_TRUE(this->log.Contains("could not open tcl script 'home:export/scripts/startup.tcl'")) << this->log.text;
    EXPECT_TRUE(this->log.Contains("*** Foundation::Server: the start-up script 'home:export/scripts/startup.tcl' failed"))
        << this->log.text;
    // The last server of the table is still there: a failed script does not make Open take its
    // servers back, unlike a window that cannot be made.
    EXPECT_NE(nullptr, this->ks->Lookup("/sys/servers/pref"));
}

TEST_F(FoundationServerTest, AnErrorInTheStartupScriptIsLoggedWithFileAndLineAndOpenGoesOn)
{
    // The error stands on the second line of the script, and that is the line number the message
    // must carry.
    this->WriteStartupScript("set ::before 1\n"
                             "error \"no table of texts\"\n"
                             "set ::after 1\n");
    ASSERT_TRUE(this->server->Open());
    EXPECT_TRUE(this->log.Contains("'no table of texts' in file home:export/scripts/startup.tcl line 2")) << this->log.text;
    EXPECT_TRUE(this->log.Contains("*** Foundation::Server: the start-up script 'home:export/scripts/startup.tcl' failed: "
                                   "no table of texts"))
        << this->log.text;
    // The script ends at the error but keeps what it did before: the first variable has its value
    // 1, and the last was never set, which info exists answers with 0.
    EXPECT_EQ("1 0", this->Eval("list $::before [info exists ::after]"));
    // the hook's leniency ends with the start-up: a script error is fatal again afterwards
    EXPECT_TRUE(this->server->GetScriptServer()->GetFailOnError());
}

TEST_F(FoundationServerTest, AFailingOnStartupIsLoggedWithTheProcedureLineAndOpenGoesOn)
{
    this->WriteStartupScript("proc OnStartup {} {\n"
                             "    set x 1\n"
                             "    error \"no gui skin\"\n"
                             "}\n");
    ASSERT_TRUE(this->server->Open());
    // The script loaded well and the procedure failed, so the message names the procedure and
    // gives the script only as the place it came from.
    EXPECT_TRUE(this->log.Contains("*** Foundation::Server: the script procedure 'OnStartup' (start-up script "
                                   "'home:export/scripts/startup.tcl') failed: no gui skin"))
        << this->log.text;
    EXPECT_TRUE(this->log.Contains("(procedure \"OnStartup\" line 3)")) << this->log.text;
    EXPECT_TRUE(this->server->GetScriptServer()->GetFailOnError());
}

// The framework input server maps its input through the start-up script's "OnMapInput", called
// the way the Foundation server calls its own hooks: a failing mapping is logged, not fatal.
TEST_F(FoundationServerTest, TheInputServerMapsItsInputThroughTheStartupScriptAndAFailureIsLogged)
{
    // The counter is raised before the error, so the number of calls can still be read after the
    // failure.
    this->WriteStartupScript("proc OnMapInput {} {\n"
                             "    incr ::mapped\n"
                             "    error \"no such key\"\n"
                             "}\n");
    ASSERT_TRUE(this->server->Open());
    // The input server is made and opened by the test, after the Foundation server has loaded the
    // script that defines the procedure.
    Ptr<Input2::InputServer> input(Input2::InputServer::Create());
    input->Open();
    // The variable did not exist before the procedure ran, so 1 stands for exactly one call.
    EXPECT_EQ("1", this->Eval("set ::mapped"));
    EXPECT_TRUE(this->log.Contains("*** Foundation::Server: the script procedure 'OnMapInput' (start-up script "
                                   "'home:export/scripts/startup.tcl') failed: no such key"))
        << this->log.text;
    EXPECT_TRUE(this->server->GetScriptServer()->GetFailOnError());
    input->Close();
}

TEST_F(FoundationServerTest, CloseRunsOnShutdownOnceAndReleasesTheServersAndResourceRoots)
{
    // The count is kept in a kernel object and not in a Tcl variable, because the script server is
    // released by Close and could not be asked afterwards.
    this->WriteStartupScript("new zenv /sys/var/shutdowns\n"
                             "/sys/var/shutdowns.seti 0\n"
                             "proc OnShutdown {} {\n"
                             "    /sys/var/shutdowns.seti [expr {[/sys/var/shutdowns.geti] + 1}]\n"
                             "}\n");
    ASSERT_TRUE(this->server->Open());
    this->server->Close();
    EXPECT_FALSE(this->server->IsOpen());

    // The cast gives null both when the object is gone and when it is of another class, so the
    // assertion below covers either case.
    zEnv* shutdowns = dynamic_cast<zEnv*>(this->ks->Lookup("/sys/var/shutdowns"));
    ASSERT_NE(nullptr, shutdowns);
    // The script set the value to 0 and each call adds one, so 1 means that the hook ran once.
    EXPECT_EQ(1, shutdowns->GetI());
    EXPECT_EQ(nullptr, this->ks->Lookup("/res/gfx"));
    EXPECT_EQ(nullptr, this->ks->Lookup("/res/gui"));
    for (const ServerRow& row : EngineServers)
    {
        SCOPED_TRACE(row.path);
        // the locale and preference servers go with the kernel
        const bool staysWithKernel = (std::string(row.className) == "zlocaleserver") ||
                                     (std::string(row.className) == "zwin32prefserver");
        // Compares in both directions: the two servers that stay must still be found, and the
        // others must be gone.
        EXPECT_EQ(staysWithKernel, nullptr != this->ks->Lookup(row.path));
    }
    EXPECT_NE(nullptr, this->ks->Lookup("/sys/servers/file2"));
}

TEST_F(FoundationServerTest, WrongCallOrderIsFatal)
{
    EXPECT_ENGINE_DEATH(this->server->Close(), testenv::AssertionRegex("this->isOpen", "foundation/server.cc"));
    // The fixture's own server already holds the singleton, so constructing another one is fatal
    // even under a different title.
    EXPECT_ENGINE_DEATH(Foundation::Server second(Vendor, App, "bin:second"),
                        testenv::AssertionRegex("0 == Server::Singleton", "foundation/server.cc"));
    // The checks above need a server that is not open; the two below need an open one.
    ASSERT_TRUE(this->server->Open());
    EXPECT_ENGINE_DEATH(this->server->Open(), testenv::AssertionRegex("!this->isOpen", "foundation/server.cc"));
    EXPECT_ENGINE_DEATH(delete this->server, testenv::AssertionRegex("!this->isOpen", "foundation/server.cc"));
}

// Stands outside the fixture, whose SetUp would already have made a server and taken the
// singleton.
TEST(FoundationServerLifetime, TheDestructorShutsTheKernelDownAndFreesTheSingleton)
{
    EXPECT_FALSE(Foundation::Server::HasInstance());
    {
        // A local object, so that the end of the block runs the destructor without the server ever
        // having been opened.
        Foundation::Server server(Vendor, App, "bin:Brinholt - 1.0");
        EXPECT_EQ(&server, Foundation::Server::Instance());
        EXPECT_EQ(zKernelServer::Instance(), server.GetKernelServer());
        EXPECT_STREQ("home:export/scripts/", server.GetScriptDirectory().Get());
    }
    EXPECT_FALSE(Foundation::Server::HasInstance());
    EXPECT_EQ(nullptr, zKernelServer::Instance());
    // Instance is fatal when there is no server, so code that is not sure has to ask HasInstance
    // first.
    EXPECT_ENGINE_DEATH(Foundation::Server::Instance(),
                        testenv::AssertionRegex("0 != Server::Singleton", "foundation/server.cc"));
}

//------------------------------------------------------------------------------
//  The sample's start-up script, read from the built data folder as the program
//  reads it.
//------------------------------------------------------------------------------
class SampleStartupTest : public FoundationServerTest
{
protected:
    void SetUp() override
    {
        FoundationServerTest::SetUp();
        // Replaces the temporary folder that the base SetUp assigned, so the order of the two
        // matters. The macro must be a string literal, as the slash is joined to it at compile
        // time.
        zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/");
        this->server->SetScriptDirectory("home:export/scripts/");
        // The server is already open when the test body begins, so a test of this fixture cannot
        // change settings that Open reads.
        ASSERT_TRUE(this->server->Open());
    }
};

TEST_F(SampleStartupTest, RunsWithoutErrorsAndDefinesTheContentAssigns)
{
    EXPECT_FALSE(this->log.Contains("*** Foundation::Server")) << this->log.text;
    EXPECT_FALSE(this->log.Contains("Tcl error")) << this->log.text;

    zFileServer2* fs = zFileServer2::Instance();
    const char* assigns[] = {"data", "export", "tables", "movies", "gfxlib", "physics", "textures", "shaders", "meshes"};
    for (const char* name : assigns)
    {
        // The file server answers this text for an assign that nobody has defined.
        EXPECT_STRNE("<unknown_assign>", fs->GetAssign(name).Get()) << name;
    }
    // each names the folder the build writes that content to
    const char* files[] = {"export:db/world.db4", "tables:locale.xml", "movies:quorrel.mpg", "textures:gui/skin.dds",
                           "shaders:renderpath.xml", "meshes:table.z3d2", "scripts:gui.tcl"};
    for (const char* file : files)
    {
        // The message shows the resolved path as well, which tells a wrong assign from a file that
        // was not built.
        EXPECT_TRUE(fs->FileExists(file)) << file << " -> " << this->Mangle(file);
    }
    // Both assigns must lead into the project folder, wherever that lies; no project directory is
    // set here, so it is the home folder.
    EXPECT_EQ(this->Mangle("proj:export"), this->Mangle("export:"));
    EXPECT_EQ(this->Mangle("proj:data"), this->Mangle("data:"));
}

TEST_F(SampleStartupTest, DefinesTheFiveProceduresTheFrameworkCallsAndEachRuns)
{
    const char* procedures[] = {"OnStartup", "OnShutdown", "OnMapInput", "OnGraphicsStartup", "OnGraphicsShutdown"};
    for (const char* name : procedures)
    {
        // Tcl's info procs answers the names that match a pattern. Without wildcards that is the
        // name itself, or an empty result when the procedure is not defined.
        EXPECT_EQ(name, this->Eval((std::string("info procs ") + name).c_str()));
    }
    // OnStartup has already run during Open, and OnShutdown runs when TearDown closes the server.
    // The other three are called by hand from here on.
    this->Eval("OnMapInput");
    // a binding the input server refuses is only logged
    EXPECT_FALSE(this->log.Contains("zInputServer")) << this->log.text;
    this->Eval("OnGraphicsStartup");
    // Shows that the procedure had its effect: it has set the file from which the scene server
    // takes its render path.
    EXPECT_STREQ("shaders:renderpath.xml", zSceneServer::Instance()->GetRenderPathFilename().Get());
    this->Eval("OnGraphicsShutdown");
}
}

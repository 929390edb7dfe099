// The sample's scene files (the graphics objects of "gfxlib:" and the characters of
// "export:characters"), read as the script server runs them: every class they make ("new") is
// one the engine registers, every object they select ("sel") was made before, and every command
// they send (".name") is one of the selected object's class or of a class it derives from. A
// file they load ("get", a new object of the file's class named after it) or run in place
// ("source") is followed. Each failure names its file and line. The GUI's files ("gfxlib:gui")
// are Tcl programs of their own procedures and are run by the GUI's tests. The checks run first
// on files of their own, so that they are seen to find what they look for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/zclass.h"
#include "kernel/zkernelserver.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;

const std::string Export = BRINHOLT_DATA_DIR "/export/";

class SceneChecker
{
public:
    explicit SceneChecker(zKernelServer* kernel, const std::string& exportFolder) :
        kernel(kernel),
        exportFolder(exportFolder)
    {
    }
    // the problems of one file run as an object of its own
    Strings Check(const std::string& path)
    {
        this->problems.clear();
        this->classes.clear();
        this->classes["/"] = HeaderClass(path);
        if (this->classes["/"].empty())
        {
            this->problems.push_back(Name(path) + ": no class in its first line");
            return this->problems;
        }
        this->Run(path, "/", 0);
        return this->problems;
    }

private:
    // the class a scene file's first line names ("# $parser:ztclserver$ $class:<name>$")
    static std::string HeaderClass(const std::string& path)
    {
        std::ifstream in(path);
        std::string first;
        std::getline(in, first);
        const std::string mark = "$class:";
        const size_t at = first.find(mark);
        if (std::string::npos == at)
        {
            return std::string();
        }
        const size_t end = first.find('$', at + mark.size());
        return first.substr(at + mark.size(), (std::string::npos == end ? first.size() : end) - at - mark.size());
    }
    std::string Name(const std::string& path) const
    {
        return (0 == path.rfind(this->exportFolder, 0)) ? path.substr(this->exportFolder.size()) : path;
    }
    // a file the scripts name by "export:..."
    std::string Resolve(const std::string& name) const
    {
        return (0 == name.rfind("export:", 0)) ? this->exportFolder + name.substr(7) : name;
    }
    static std::string Child(const std::string& parent, const std::string& name)
    {
        return ("/" == parent) ? "/" + name : parent + "/" + name;
    }
    static std::string Parent(const std::string& path)
    {
        const size_t at = path.rfind('/');
        return (0 == at || std::string::npos == at) ? "/" : path.substr(0, at);
    }
    // the commands of the file on the object at the path
    void Run(const std::string& path, std::string current, int depth)
    {
        std::ifstream in(path);
        if (!in || depth > 8)
        {
            this->problems.push_back(Name(path) + ": cannot be read");
            return;
        }
        std::string line;
        for (int number = 1; std::getline(in, line); number++)
        {
            std::istringstream words(line);
            std::string word;
            if (!(words >> word) || ('#' == word[0]))
            {
                continue;
            }
            const std::string where = Name(path) + " line " + std::to_string(number) + ": ";
            std::string first;
            std::string second;
            words >> first >> second;
            if ("new" == word)
            {
                if (!this->kernel->FindClass(first.c_str()))
                {
                    this->problems.push_back(where + "no class '" + first + "'");
                }
                this->classes[Child(current, second)] = first;
            }
            else if ("sel" == word)
            {
                const std::string next = (".." == first) ? Parent(current) : Child(current, first);
                if (!this->classes.count(next))
                {
                    this->problems.push_back(where + "no object '" + first + "' to select");
                    continue;
                }
                current = next;
            }
            else if ('.' == word[0])
            {
                const std::string& className = this->classes[current];
                zClass* cl = this->kernel->FindClass(className.c_str());
                if (cl && !cl->FindCmdByName(word.substr(1).c_str()))
                {
                    this->problems.push_back(where + "'" + className + "' has no command '" + word.substr(1) + "'");
                }
            }
            else if ("source" == word)
            {
                this->Run(this->Resolve(first), current, depth + 1);
            }
            else if ("get" == word)
            {
                const std::string file = this->Resolve(first);
                const std::string child = Child(current, std::filesystem::path(file).stem().string());
                this->classes[child] = HeaderClass(file);
                this->Run(file, child, depth + 1);
            }
            else
            {
                this->problems.push_back(where + "'" + word + "' is no command the scene files use");
            }
        }
    }

    zKernelServer* kernel;
    std::string exportFolder;
    std::map<std::string, std::string> classes;   // the objects made so far, by path
    Strings problems;
};

class SampleScenesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!zKernelServer::Instance())
        {
            this->own = new zKernelServer;
        }
    }
    void TearDown() override { delete this->own; }
    static std::string Joined(const Strings& lines)
    {
        std::string text;
        for (const std::string& line : lines)
        {
            text += "\n  " + line;
        }
        return text;
    }

    zKernelServer* own = nullptr;
};

TEST_F(SampleScenesTest, TheCheckNamesFileAndLineOfEveryUnknownClassObjectAndCommand)
{
    const std::string dir = testenv::MakeTempDir("scenes") + "/";
    std::filesystem::create_directories(dir + "characters");
    testenv::WriteFile(dir + "characters/rig.z2", "# $parser:ztclserver$ $class:zskinanimator$\n"
                                                  ".setanim export:anims/person.zax2\n"
                                                  ".setmesh meshes:x.zvx2\n");
    testenv::WriteFile(dir + "prop.z2", "# $parser:ztclserver$ $class:ztransformnode$\n"
                                        ".setlocalbox 0 0 0 1 1 1\n"
                                        "new zshapenode lid\n"
                                        "sel lid\n"
                                        "  .setmesh meshes:lid.zvx2   # a comment\n"
                                        ".setwobble 1\n"
                                        "sel ..\n"
                                        "new zjellynode wobble\n"
                                        "sel hinge\n"
                                        "get export:characters/rig.z2\n"
                                        "sel rig\n"
                                        ".setanim export:anims/person.zax2\n"
                                        "sel ..\n"
                                        "puts hello\n");
    testenv::WriteFile(dir + "headless.z2", "new zshapenode lid\n");
    SceneChecker checker(zKernelServer::Instance(), dir);
    EXPECT_EQ((Strings{
                  "prop.z2 line 6: 'zshapenode' has no command 'setwobble'",
                  "prop.z2 line 8: no class 'zjellynode'",
                  "prop.z2 line 9: no object 'hinge' to select",
                  "characters/rig.z2 line 3: 'zskinanimator' has no command 'setmesh'",
                  "prop.z2 line 14: 'puts' is no command the scene files use",
              }),
              checker.Check(dir + "prop.z2"));
    EXPECT_EQ((Strings{"headless.z2: no class in its first line"}), checker.Check(dir + "headless.z2"));
}

TEST_F(SampleScenesTest, EveryClassObjectAndCommandOfTheSamplesSceneFilesIsTheEngines)
{
    SceneChecker checker(zKernelServer::Instance(), Export);
    Strings problems;
    int files = 0;
    for (const char* folder : {"gfxlib", "characters"})
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Export + folder))
        {
            const std::string path = entry.path().string();
            if ((entry.path().extension() != ".z2") || (std::string::npos != path.find("/gfxlib/gui/")))
            {
                continue;
            }
            files++;
            const Strings found = checker.Check(path);
            problems.insert(problems.end(), found.begin(), found.end());
        }
    }
    EXPECT_GE(files, 25) << "the sample's scene files were found";
    EXPECT_EQ(Strings{}, problems) << Joined(problems);
}
}

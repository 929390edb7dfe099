/*
 * Tests how the folders a fuzzer works in are gathered from its command line, and how writes are
 * then confined to them. FuzzerFolders turns the argument words into a list, and ConfineWrites
 * takes that list and limits the calling process. The first test inspects the list alone; the
 * second applies it in a forked child, tries real writes there and reports back through the exit
 * code.
 */
#include "confine.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "support/testenv.h"

namespace
{
bool Contains(const std::vector<std::string>& folders, const std::string& folder)
{
    return std::find(folders.begin(), folders.end(), folder) != folders.end();
}

// whether a file can be made in the folder
bool CanWriteIn(const std::string& folder)
{
    FILE* f = fopen((folder + "/written").c_str(), "wb");
    // A null from fopen ends the expression before fclose, which must not be given one.
    return f && 0 == fclose(f);
}
}

TEST(FuzzerFolders, AreWhereTheFuzzerRunsItsCorpusFoldersAndWhereItsFindingsGo)
{
    const std::string root = testenv::MakeTempDir("fuzzerfolders");
    const std::string corpus = root + "/corpus";
    const std::string seeds = root + "/seeds";
    const std::string findings = root + "/findings";
    const std::string exact = root + "/exact";
    for (const std::string& folder : {corpus, seeds, findings, exact})
    {
        ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
    }
    // The prefix ends in a slash and so names a folder itself, while the exact path below names a
    // file, for which the folder holding it must be listed.
    const std::string artifactPrefix = "-artifact_prefix=" + findings + "/";
    const std::string exactPath = "-exact_artifact_path=" + exact + "/crash";
    const std::string dict = root + "/dict";
    ASSERT_TRUE(testenv::WriteFile(dict, "\"ZOB0\"\n"));
    const std::string dictArg = "-dict=" + dict;
    std::vector<std::string> args = {"fuzz_binscript", "-max_total_time=60", artifactPrefix, exactPath, dictArg,
                                      corpus, seeds, dict, root + "/missing"};
    // The pointers lead into the strings of args, so args must not change while argv is in use.
    std::vector<char*> argv;
    for (std::string& arg : args)
    {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    const std::vector<std::string> folders = fuzz::FuzzerFolders(int(args.size()), argv.data());
    EXPECT_TRUE(Contains(folders, std::filesystem::current_path().string()));
    EXPECT_TRUE(Contains(folders, corpus));
    EXPECT_TRUE(Contains(folders, seeds));
    EXPECT_TRUE(Contains(folders, findings));
    EXPECT_TRUE(Contains(folders, exact));
    EXPECT_FALSE(Contains(folders, dict)) << "a file argument is no folder";
    EXPECT_FALSE(Contains(folders, root + "/missing"));
    // The root holds all the other folders but was not named itself; listing it would open
    // everything beneath it.
    EXPECT_FALSE(Contains(folders, root));
    // with the program's name alone: where it runs
    EXPECT_EQ(1u, fuzz::FuzzerFolders(1, argv.data()).size());
}

TEST(FuzzerFolders, ConfinedToThemTheCorpusGrowsAndNothingElseIsWritten)
{
    const std::string root = testenv::MakeTempDir("confined");
    const std::string corpus = root + "/corpus";
    const std::string findings = root + "/findings";
    const std::string elsewhere = root + "/elsewhere";
    for (const std::string& folder : {corpus, findings, elsewhere})
    {
        ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
    }
    std::string name = "fuzz_binscript";
    std::string prefix = "-artifact_prefix=" + findings + "/";
    std::string corpusArg = corpus;
    char* argv[] = {name.data(), prefix.data(), corpusArg.data(), nullptr};
    // confinement lasts for the process: a child of its own is confined
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (0 == child)
    {
        if (!fuzz::ConfineWrites(fuzz::FuzzerFolders(3, argv)))
        {
            // The child leaves by _exit, so neither the exit handlers nor the buffered output
            // copied from the parent run a second time. Code 3 stands for confinement not applied,
            // 0 for writes as expected and 1 for a wrong result.
            _exit(3);
        }
        const bool asExpected = CanWriteIn(corpus) && CanWriteIn(findings) && !CanWriteIn(elsewhere);
        _exit(asExpected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    // Code 3 must be sorted out before the comparison with 0, or a kernel without the rules would
    // count as a failure.
    if (3 == WEXITSTATUS(status))
    {
        GTEST_SKIP() << "the kernel offers no Landlock rules";
    }
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the corpus and findings folders writable, no other";
}

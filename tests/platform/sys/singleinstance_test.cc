// The lock on a folder of the caller's (the player's profile): one process holds it at a time,
// the kernel frees it when the holder dies, and a lock file that is not a plain file of the
// folder is refused with a line naming it, never followed out of the folder.
#include "platform/sys/singleinstance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "support/testenv.h"

namespace
{
using platform::InstanceClaim;

const char* const Name = "profile";

struct Claim
{
    platform::InstanceLock* lock = nullptr;
    InstanceClaim claim = InstanceClaim::Claimed;
    std::string why;
};

Claim ClaimIn(const std::string& folder)
{
    Claim c;
    c.lock = platform::ClaimInstanceIn(folder, Name, c.claim, c.why);
    return c;
}

// The claim of a user without privileges: tests run as root, who may read and write any file,
// so root claims in a child process turned into "nobody", which hands its claim and line back.
Claim ClaimUnprivileged(const std::string& folder)
{
    Claim c;
    if (geteuid() != 0)
    {
        c = ClaimIn(folder);
        platform::ReleaseInstance(c.lock);
        c.lock = nullptr;
        return c;
    }
    int answer[2];
    EXPECT_EQ(0, pipe(answer));
    const pid_t pid = fork();
    if (pid == 0)
    {
        if ((setresgid(65534, 65534, 65534) != 0) || (setresuid(65534, 65534, 65534) != 0))
        {
            _exit(100);
        }
        Claim child = ClaimIn(folder);
        (void)!write(answer[1], child.why.data(), child.why.size());
        _exit(static_cast<int>(child.claim));
    }
    close(answer[1]);
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(answer[0], buffer, sizeof(buffer))) > 0)
    {
        c.why.append(buffer, static_cast<size_t>(n));
    }
    close(answer[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(100, WEXITSTATUS(status)) << "cannot become nobody";
    c.claim = static_cast<InstanceClaim>(WEXITSTATUS(status));
    return c;
}

// A folder outside the test's private root (which only root may enter), for the runs as nobody.
class SharedFolder
{
public:
    SharedFolder()
    {
        char pattern[] = "/tmp/brinholt-lock-XXXXXX";
        this->path = mkdtemp(pattern) ? pattern : "";
        chmod(this->path.c_str(), 0755);
    }
    ~SharedFolder()
    {
        std::filesystem::remove_all(this->path);
    }
    std::string path;
};
}

TEST(FolderLockTest, OneProcessHoldsTheFolderUntilItLetsGo)
{
    const std::string folder = testenv::MakeTempDir("held");
    Claim first = ClaimIn(folder);
    ASSERT_EQ(InstanceClaim::Claimed, first.claim) << first.why;
    ASSERT_NE(nullptr, first.lock);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/profile.lock"));

    // flock belongs to the open file: a second claim is refused even inside one process
    Claim second = ClaimIn(folder);
    EXPECT_EQ(InstanceClaim::OtherRunning, second.claim);
    EXPECT_EQ(nullptr, second.lock);

    platform::ReleaseInstance(first.lock);
    Claim third = ClaimIn(folder);
    EXPECT_EQ(InstanceClaim::Claimed, third.claim) << third.why;
    platform::ReleaseInstance(third.lock);
    // the lock file stays, so two processes never lock two different files
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/profile.lock"));
}

TEST(FolderLockTest, AHolderThatIsKilledLeavesNoStaleLock)
{
    const std::string folder = testenv::MakeTempDir("killed");
    int ready[2];
    ASSERT_EQ(0, pipe(ready));
    const pid_t pid = fork();
    if (pid == 0)
    {
        Claim held = ClaimIn(folder);
        const char c = (held.claim == InstanceClaim::Claimed) ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        for (;;)
        {
            pause();
        }
    }
    char c = 0;
    ASSERT_EQ(1, read(ready[0], &c, 1));
    ASSERT_EQ('y', c);
    EXPECT_EQ(InstanceClaim::OtherRunning, ClaimIn(folder).claim);

    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    Claim next = ClaimIn(folder);
    EXPECT_EQ(InstanceClaim::Claimed, next.claim) << next.why;
    platform::ReleaseInstance(next.lock);
}

TEST(FolderLockTest, ALockFileThatIsNoPlainFileOfTheFolderIsRefusedAndLeftAsItIs)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string& lock, const std::string& outside)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"folder", [](const std::string& lock, const std::string&) { std::filesystem::create_directory(lock); },
         "is a folder"},
        {"link to a file outside",
         [](const std::string& lock, const std::string& outside) {
             testenv::WriteFile(outside, "keep");
             std::filesystem::create_symlink(outside, lock);
         },
         "is a symbolic link"},
        {"link to nothing outside",
         [](const std::string& lock, const std::string& outside) { std::filesystem::create_symlink(outside, lock); },
         "is a symbolic link"},
        {"link to a folder outside",
         [](const std::string& lock, const std::string& outside) {
             std::filesystem::create_directory(outside);
             std::filesystem::create_symlink(outside, lock);
         },
         "is a symbolic link"},
        {"pipe", [](const std::string& lock, const std::string&) { mkfifo(lock.c_str(), 0600); }, "is no plain file"},
        {"second name of a file outside",
         [](const std::string& lock, const std::string& outside) {
             testenv::WriteFile(outside, "keep");
             std::filesystem::create_hard_link(outside, lock);
         },
         "has other names"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string folder = testenv::MakeTempDir("bad");
        const std::string outside = testenv::MakeTempDir("outside") + "/target";
        const std::string lock = folder + "/profile.lock";
        c.make(lock, outside);
        const bool outsideWasThere = std::filesystem::exists(outside);

        Claim refused = ClaimIn(folder);
        EXPECT_EQ(InstanceClaim::BadLockFile, refused.claim);
        EXPECT_EQ(nullptr, refused.lock);
        EXPECT_NE(std::string::npos, refused.why.find("'" + lock + "'")) << refused.why;
        EXPECT_NE(std::string::npos, refused.why.find(c.reason)) << refused.why;

        // nothing was made or changed outside the folder, and the bad file is still there
        EXPECT_EQ(outsideWasThere, std::filesystem::exists(outside));
        if (std::filesystem::is_regular_file(outside))
        {
            EXPECT_EQ("keep", testenv::ReadFile(outside));
        }
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(lock)));
        EXPECT_FALSE(std::filesystem::exists(folder + "/profile.sock"));
    }
}

TEST(FolderLockTest, ALockFileThatCannotBeReadIsRefused)
{
    SharedFolder folder;
    ASSERT_FALSE(folder.path.empty());
    ASSERT_TRUE(testenv::WriteFile(folder.path + "/profile.lock", ""));
    chmod((folder.path + "/profile.lock").c_str(), 0);
    const Claim refused = ClaimUnprivileged(folder.path);
    EXPECT_EQ(InstanceClaim::BadLockFile, refused.claim);
    EXPECT_NE(std::string::npos, refused.why.find("'" + folder.path + "/profile.lock' cannot be read")) << refused.why;
}

TEST(FolderLockTest, AFolderThatCannotBeWrittenHasNoLockFile)
{
    // a file where the folder should be
    const std::string parent = testenv::MakeTempDir("file");
    ASSERT_TRUE(testenv::WriteFile(parent + "/default", "not a folder"));
    Claim onFile = ClaimIn(parent + "/default");
    EXPECT_EQ(InstanceClaim::NoLockFile, onFile.claim);
    EXPECT_EQ(nullptr, onFile.lock);
    EXPECT_NE(std::string::npos, onFile.why.find(parent + "/default")) << onFile.why;
    EXPECT_EQ("not a folder", testenv::ReadFile(parent + "/default"));

    // a folder its user may not write into
    SharedFolder readOnly;
    ASSERT_FALSE(readOnly.path.empty());
    const Claim unwritable = ClaimUnprivileged(readOnly.path);
    EXPECT_EQ(InstanceClaim::NoLockFile, unwritable.claim);
    EXPECT_NE(std::string::npos, unwritable.why.find("cannot make the lock file")) << unwritable.why;
    EXPECT_FALSE(std::filesystem::exists(readOnly.path + "/profile.lock"));
}

// A holder that is closing answers no more raise requests but keeps its claim until its end; a
// start waits for that end, and for nothing else: not for a free claim, and not past its limit
// for one that never ends. (A holder whose window comes to the front is not waited for either:
// the startup checker's tests show that with a window.)
TEST(ClosingHolderTest, AStartWaitsForAClosingHolderOnlyAndOnlySoLong)
{
    struct Case
    {
        const char* name;
        bool held;
        int releaseAfterMs;  // when the holder lets go; -1 never
        int waitMs;
        bool waited;         // the result
        int minMs;           // the wait lasted at least, and at most
        int maxMs;
    };
    const Case cases[] = {
        {"free", false, -1, 5000, false, 0, 1000},
        {"closing", true, 300, 20000, true, 250, 10000},
        {"stuck", true, -1, 400, false, 350, 10000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string folder = testenv::MakeTempDir(std::string("closing") + c.name);
        Claim holder;
        if (c.held)
        {
            holder = ClaimIn(folder);
            ASSERT_EQ(InstanceClaim::Claimed, holder.claim) << holder.why;
            EXPECT_TRUE(std::filesystem::is_socket(folder + "/profile.sock"));
            platform::StopAnsweringRaises(holder.lock);
            platform::StopAnsweringRaises(holder.lock);  // twice is once
            EXPECT_FALSE(std::filesystem::exists(folder + "/profile.sock"));
            int holderPid = -1;
            EXPECT_EQ(platform::RaiseAnswer::NotRaised,
                      platform::AskInstanceToRaiseIn(folder, Name, "Brinholt", &holderPid));
            EXPECT_EQ(0, holderPid) << "nobody answered";
            // still held: nobody else may take the folder before the holder's end
            EXPECT_EQ(InstanceClaim::OtherRunning, ClaimIn(folder).claim);
        }
        std::thread release;
        if (c.held && c.releaseAfterMs >= 0)
        {
            release = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(c.releaseAfterMs));
                platform::ReleaseInstance(holder.lock);
                holder.lock = nullptr;
            });
        }
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(c.waited, platform::WaitWhileInstanceClosesIn(folder, Name, "Brinholt", c.waitMs));
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        EXPECT_GE(ms, c.minMs);
        EXPECT_LE(ms, c.maxMs);
        if (release.joinable())
        {
            release.join();
            // what the wait was for: the claim is this start's now
            Claim next = ClaimIn(folder);
            EXPECT_EQ(InstanceClaim::Claimed, next.claim) << next.why;
            platform::ReleaseInstance(next.lock);
        }
        platform::ReleaseInstance(holder.lock);
    }
}

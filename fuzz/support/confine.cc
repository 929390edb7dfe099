/*
 * Builds a Landlock rule set that denies file system changes and TCP use, then hands the file
 * rights back below the given folders and applies the set to the process. Reading files is not
 * among the handled rights, so it stays as it was. FuzzerFolders works out from the command line
 * which folders a run needs; its result has the form ConfineWrites takes.
 */
#include "confine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

// Rights newer than the system headers may know; a kernel reports the ones it has by its
// Landlock version.
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
#endif
#ifndef LANDLOCK_ACCESS_NET_BIND_TCP
#define LANDLOCK_ACCESS_NET_BIND_TCP (1ULL << 0)
#define LANDLOCK_ACCESS_NET_CONNECT_TCP (1ULL << 1)
#endif

namespace fuzz
{
namespace
{
// every right that changes the file system, as far as the running kernel knows them
uint64_t WriteRights(int abi)
{
    uint64_t rights = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR |
                      LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR |
                      LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO |
                      LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
    // The kernel refuses a rule set naming a right it doesn't know, so later rights join only from
    // the version that brought them.
    if (abi >= 2)
    {
        rights |= LANDLOCK_ACCESS_FS_REFER;
    }
    if (abi >= 3)
    {
        rights |= LANDLOCK_ACCESS_FS_TRUNCATE;
    }
    return rights;
}
}

bool ConfineWrites(const std::vector<std::string>& writableFolders)
{
    // With this flag, no attributes and size 0, the call creates nothing and returns the Landlock
    // version, or -1 on failure.
    const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi < 1)
    {
        fprintf(stderr, "fuzz: the kernel offers no Landlock rules (%s)\n", strerror(errno));
        return false;
    }
    struct
    {
        uint64_t fs;
        uint64_t net;
    } attr = {WriteRights(int(abi)), 0};
    // Below version 4 the kernel is given just the first field, 8 bytes; from 4 on both, 16 bytes.
    size_t attrSize = sizeof(uint64_t);
    if (abi >= 4)
    {
        // No port rule is added later, so handling these two rights denies them for every port.
        attr.net = LANDLOCK_ACCESS_NET_BIND_TCP | LANDLOCK_ACCESS_NET_CONNECT_TCP;
        attrSize = sizeof(attr);
    }
    const int ruleset = int(syscall(SYS_landlock_create_ruleset, &attr, attrSize, 0));
    if (ruleset < 0)
    {
        fprintf(stderr, "fuzz: no Landlock rule set (%s)\n", strerror(errno));
        return false;
    }
    bool ok = true;
    for (const std::string& folder : writableFolders)
    {
        struct landlock_path_beneath_attr beneath = {};
        beneath.allowed_access = attr.fs;
        // O_PATH gives a handle that only names the folder, which is all a rule needs.
        beneath.parent_fd = open(folder.c_str(), O_PATH | O_CLOEXEC);
        if (beneath.parent_fd < 0 ||
            0 != syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &beneath, 0))
        {
            fprintf(stderr, "fuzz: cannot allow writing below '%s' (%s)\n", folder.c_str(), strerror(errno));
            ok = false;
        }
        // The rule keeps its own hold on the folder, so the descriptor can go at once.
        if (beneath.parent_fd >= 0)
        {
            close(beneath.parent_fd);
        }
    }
    // An unprivileged process must give up gaining privileges before the kernel lets it restrict
    // itself, hence the order. If a folder failed above, neither call runs and no restriction is
    // applied. Once applied, it cannot be lifted.
    ok = ok && 0 == prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) &&
         0 == syscall(SYS_landlock_restrict_self, ruleset, 0);
    if (!ok)
    {
        fprintf(stderr, "fuzz: the process could not be confined (%s)\n", strerror(errno));
    }
    close(ruleset);
    return ok;
}

std::vector<std::string> FuzzerFolders(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    std::error_code error;
    const fs::path cwd = fs::current_path(error);
    if (!error)
    {
        folders.push_back(cwd.string());
    }
    for (int i = 1; i < argc && argv[i]; i++)
    {
        const std::string arg = argv[i];
        if ('-' != arg[0])
        {
            if (fs::is_directory(arg, error))
            {
                folders.push_back(arg);
            }
            continue;
        }
        for (const char* option : {"-artifact_prefix=", "-exact_artifact_path="})
        {
            const size_t n = strlen(option);
            if (0 != arg.compare(0, n, option))
            {
                continue;
            }
            // the prefix is a folder when it ends in "/", else the start of the files' names
            const std::string path = arg.substr(n);
            const size_t slash = path.rfind('/');
            if (std::string::npos != slash)
            {
                // "out/crash-" gives "out" and "/crash-" gives "/". A value without a slash adds
                // nothing, as its files land in the working folder, listed first.
                folders.push_back(0 == slash ? "/" : path.substr(0, slash));
            }
        }
    }
    return folders;
}
}

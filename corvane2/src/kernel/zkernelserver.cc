/*
 * Keeps the list of classes and the tree of named objects, and turns a class name and a path into
 * an object. The constructor installs logging, registers the classes, makes the root and then the
 * servers below /sys/servers; the destructor takes down objects, then classes, then the log
 * handler. New and NewNoFail share NewObject, which creates the missing parts of a path, while
 * Lookup only finds what exists. Paths with a leading slash start at the root, others at the
 * current object, which PushCwd and PopCwd switch for a while. Trigger publishes heap allocation
 * counts as zenv objects.
 */
#include "kernel/zkernelserver.h"

#include <cstdio>
#include <cstring>

#include "kernel/zassert.h"
#include "kernel/zdefaultloghandler.h"
#include "kernel/zenv.h"
#include "kernel/zheap.h"
#include "kernel/zlog.h"
#include "kernel/zloghandler.h"
#include "script/zpersistserver.h"

// Set at the start of the constructor and cleared at the end of the destructor, so code called
// from either one can reach the kernel server through it.
zKernelServer* zKernelServer::Singleton = nullptr;

namespace
{
// "." and ".." name places, never new objects (".." above the root names nothing)
bool IsDotName(const char* part)
{
    return (0 == strcmp(part, ".")) || (0 == strcmp(part, ".."));
}
}

//------------------------------------------------------------------------------
zKernelServer::zKernelServer() :
    fileServer(nullptr),
    persistServer(nullptr),
    timeServer(nullptr),
    remoteServer(nullptr),
    classList(64),
    root(nullptr),
    cwd(nullptr),
    defaultLogHandler(nullptr),
    logHandler(nullptr),
    memHighWaterSize(nullptr),
    memTotalSize(nullptr),
    memTotalCount(nullptr)
{
    z_assert(0 == Singleton);
    Singleton = this;

    // Logging comes before the modules, so that a class whose super class is missing is reported
    // through a handler.
    this->defaultLogHandler = new zDefaultLogHandler;
    this->SetLogHandler(this->defaultLogHandler);

    // Classes must be registered before the first object is made, because NewUnnamedObject finds
    // them in classList.
    this->AddModules(zEngineModules);

    // New cannot make the root: NewObject starts its walk at the root or the cwd and fails while
    // that is null.
    this->root = this->NewUnnamedObject("zroot");
    z_assert(this->root);
    this->root->SetName("/");
    this->cwd = this->root;

    // The kernel's own servers join here, one line each, in this order:
    // file2 (zfileserver2), persist (zpersistserver), remote (zremoteserver), time (ztimeserver).
    this->fileServer = this->New("zfileserver2", "/sys/servers/file2");
    this->persistServer = this->New("zpersistserver", "/sys/servers/persist");
    this->remoteServer = this->New("zremoteserver", "/sys/servers/remote");
    this->timeServer = this->New("ztimeserver", "/sys/servers/time");

    // The first of these calls also makes /sys/var if it is missing. The casts rely on no object
    // of another class standing at these paths, since New returns an existing object unchanged.
    this->memHighWaterSize = static_cast<zEnv*>(this->New("zenv", "/sys/var/mem_highwatersize"));
    this->memTotalSize = static_cast<zEnv*>(this->New("zenv", "/sys/var/mem_totalsize"));
    this->memTotalCount = static_cast<zEnv*>(this->New("zenv", "/sys/var/mem_totalcount"));
    this->UpdateHeapCounters();
}

zKernelServer::~zKernelServer()
{
    // The rest of the shutdown is logged to standard output.
    this->SetLogHandler(nullptr);

    zRoot::ReleaseAndClear(this->timeServer);
    zRoot::ReleaseAndClear(this->persistServer);
    zRoot::ReleaseAndClear(this->fileServer);
    zRoot::ReleaseAndClear(this->remoteServer);

    // The whole tree goes with its root; the root must not stay current meanwhile.
    this->cwd = nullptr;
    zRoot::ReleaseAndClear(this->root);
    // These three were objects in the tree and went with it, so the pointers are cleared and not
    // released.
    this->memHighWaterSize = nullptr;
    this->memTotalSize = nullptr;
    this->memTotalCount = nullptr;

    // Comes after the tree, because objects are made from these classes, and before the log
    // handler goes, because leftover classes are logged.
    this->ReleaseClasses();

    // Closes the default handler before it is deleted. From here on LogPrintf falls back to
    // vprintf.
    zSetLogHandler(nullptr);
    this->logHandler = nullptr;
    delete this->defaultLogHandler;
    this->defaultLogHandler = nullptr;
    Singleton = nullptr;
}

void zKernelServer::ReleaseClasses()
{
    // A class goes once it has no subclass left, which lowers its super class's count:
    // repeated passes free a hierarchy from the leaves up, whatever the list's order.
    bool deleted = true;
    // With A, its subclass B and B's subclass C listed in that order, the first pass frees only C,
    // the second B and the third A. A pass that frees nothing ends the loop, so a class that is
    // still counted cannot make it run forever.
    while (!this->classList.IsEmpty() && deleted)
    {
        deleted = false;
        zClass* cl = static_cast<zClass*>(this->classList.GetHead());
        while (cl)
        {
            // Fetched before the test, since cl may be deleted in this round.
            zClass* next = static_cast<zClass*>(cl->GetSucc());
            if (0 == cl->GetRefCount())
            {
                cl->Remove();
                delete cl;
                deleted = true;
            }
            cl = next;
        }
    }
    if (!this->classList.IsEmpty())
    {
        LogPrintf("~zKernelServer(): ref_count error cleaning up class list!\n");
        LogPrintf("Offending classes:\n");
        for (zClass* cl = static_cast<zClass*>(this->classList.GetHead()); cl;
             cl = static_cast<zClass*>(cl->GetSucc()))
        {
            LogPrintf("%s: refcount %d\n", cl->GetName(), cl->GetRefCount());
        }
        FatalError("zKernelServer: Refcount errors occured during cleanup, check log for details!\n");
    }
}

//------------------------------------------------------------------------------
void zKernelServer::AddModules(void (*moduleTable)(zKernelServer* ks))
{
    moduleTable(this);
}

void zKernelServer::AddModule(const char* name, zClass::InitFunc initFunc, zClass::NewFunc newFunc)
{
    // The first registration of a name wins; a second one is ignored without a message.
    if (this->classList.Find(name))
    {
        return;
    }
    zClass* cl = new zClass(name, this, initFunc, newFunc);
    this->classList.AddTail(cl);
}

void zKernelServer::AddClass(const char* superClassName, zClass* cl)
{
    z_assert(superClassName);
    z_assert(cl);
    // The super class has to be in classList already, which is why the order of the module table
    // matters. FatalError does not return, so SetSuperClass gets a class that was found.
    zClass* superClass = this->FindClass(superClassName);
    if (!superClass)
    {
        FatalError("zKernelServer::AddClass(): Could not open super class '%s'\n", superClassName);
    }
    cl->SetSuperClass(superClass);
}

zClass* zKernelServer::FindClass(const char* className) const
{
    z_assert(className);
    return static_cast<zClass*>(this->classList.Find(className));
}

//------------------------------------------------------------------------------
zRoot* zKernelServer::NewUnnamedObject(const char* className)
{
    // An unknown class gives null without a log line; the callers report it. The new object has no
    // name or parent yet.
    zClass* cl = this->FindClass(className);
    return cl ? cl->NewObject() : nullptr;
}

zRoot* zKernelServer::New(const char* className, const char* path)
{
    // A failure ends in FatalError, so the result needs no null check. It may still be an older
    // object of another class, if one already stood at the path.
    return this->NewObject(className, path, true);
}

zRoot* zKernelServer::NewNoFail(const char* className, const char* path)
{
    // On failure NewObject has already logged its reason; the line below is added to it.
    zRoot* obj = this->NewObject(className, path, false);
    if (!obj)
    {
        LogPrintf("zKernelServer: Couldn't create object of class '%s'.\n", className);
    }
    return obj;
}

namespace
{
// whether a path of length characters is short enough; a longer one is logged
bool PathFits(const char* path, size_t length)
{
    // The length excludes the terminator, so a path of exactly MaxPathLength characters passes and
    // fits the buffer of MaxPathLength + 1 in NewObject.
    if (length > zKernelServer::MaxPathLength)
    {
        LogPrintf("zKernelServer: object path of %zu characters refused (at most %d): '%.64s...'\n",
                  length, int(zKernelServer::MaxPathLength), path);
        return false;
    }
    return true;
}

// as zRoot::Find, for the name made of the length characters at part (a part of a path, taken
// where it stands)
zRoot* FindChild(const zRoot* parent, const char* part, size_t length)
{
    // The part is not terminated, so its length decides: "." is the parent itself, ".." goes one
    // level up and gives null above the root, while a name such as ".a" falls through to the
    // search below.
    if ((part[0] == '.') && (length <= 2))
    {
        if (length == 1)
        {
            return const_cast<zRoot*>(parent);
        }
        if (part[1] == '.')
        {
            return parent->GetParent();
        }
    }
    for (zRoot* child = parent->GetHead(); child; child = child->GetSucc())
    {
        const char* name = child->GetName();
        // The second test rejects longer names: for the part "sys", a child "system" matches three
        // characters but has 't' at name[3].
        if ((0 == strncmp(name, part, length)) && (0 == name[length]))
        {
            return child;
        }
    }
    return nullptr;
}
}

bool zKernelServer::CopyPath(char* buf, const char* path)
{
    const size_t len = strlen(path);
    if (!PathFits(path, len))
    {
        return false;
    }
    // Copies the terminator too. When the path is refused, buf is left unwritten.
    memcpy(buf, path, len + 1);
    return true;
}

zRoot* zKernelServer::NewChild(const char* className, const char* name, zRoot* parent)
{
    zRoot* child = this->NewUnnamedObject(className);
    if (child)
    {
        // Name and parent are set before Initialize, so that it runs with the object already in
        // its place in the tree.
        child->SetName(name);
        parent->AddTail(child);
        child->Initialize();
    }
    return child;
}

zRoot* zKernelServer::NewObject(const char* className, const char* path, bool fatal)
{
    z_assert(className && path);

    // LogPrintf or FatalError, by the fatal flag
    auto fail = [fatal](const char* fmt, const char* a, const char* b) -> zRoot*
    {
        // FatalError aborts, so null is returned only when fatal is false.
        if (fatal)
        {
            FatalError(fmt, a, b);
        }
        LogPrintf(fmt, a, b);
        return nullptr;
    };

    char buf[MaxPathLength + 1];
    if (!CopyPath(buf, path))
    {
        return fail("zKernelServer: Couldn't create object '%s' of class '%s'.\n", path, className);
    }

    zRoot* cur = (buf[0] == '/') ? this->root : this->cwd;
    if (!cur)
    {
        return fail("zKernelServer: Couldn't create object '%s' of class '%s'.\n", path, className);
    }

    char* save = nullptr;
    // strtok_r writes terminators into the text it splits, hence the copy in buf. An empty path or
    // one of slashes alone gives no part, and so no name for a new object.
    char* part = strtok_r(buf, "/", &save);
    if (!part)
    {
        if (fatal)
        {
            FatalError("zKernelServer: Empty name for new object of class '%s'!\n", className);
        }
        LogPrintf("zKernelServer: Empty name for new object of class '%s'!\n", className);
        return nullptr;
    }
    while (part)
    {
        // The next part is read ahead to tell whether this one is the last. For "/sys/var/x",
        // missing "sys" and "var" are made as zroot and only "x" gets className.
        char* nextPart = strtok_r(nullptr, "/", &save);
        zRoot* child = cur->Find(part);
        if (!nextPart)
        {
            // the last part: an existing object is returned as it is, whatever its class
            if (!child)
            {
                // Find gives null for ".." above the root; without this test a child with that
                // name would be created.
                child = IsDotName(part) ? nullptr : this->NewChild(className, part, cur);
                if (!child)
                {
                    return fail("zKernelServer: Couldn't create object '%s' of class '%s'.\n", path,
                                className);
                }
            }
            return child;
        }
        if (!child)
        {
            child = IsDotName(part) ? nullptr : this->NewChild("zroot", part, cur);
            if (!child)
            {
                // Parents made in earlier rounds stay in the tree when a later part fails.
                return fail("zKernelServer: Couldn't create object '%s' in path '%s'.\n", part, path);
            }
        }
        cur = child;
        part = nextPart;
    }
    return cur;
}

// The parts between slashes are found where they stand (runs of slashes count as one): the
// lookup of every script command word comes here, so no copy and no tokenizer.
zRoot* zKernelServer::Lookup(const char* path)
{
    z_assert(path);
    // An empty path names nothing, not even the current object. Only a path that is too long is
    // logged here; a name that is not found just gives null.
    if (!path[0] || !PathFits(path, strlen(path)))
    {
        return nullptr;
    }
    zRoot* cur = (path[0] == '/') ? this->root : this->cwd;
    const char* part = path;
    while (cur)
    {
        while (*part == '/')
        {
            part++;
        }
        // Reached after trailing slashes as well, so "/" gives the root and "/sys/" the same
        // object as "/sys".
        if (!*part)
        {
            break;
        }
        const char* end = part;
        while (*end && (*end != '/'))
        {
            end++;
        }
        // Null for an unknown part ends the loop and becomes the result.
        cur = FindChild(cur, part, size_t(end - part));
        part = end;
    }
    return cur;
}

void zKernelServer::ReplaceFileServer(const char* className)
{
    z_assert(className);
    z_assert(this->fileServer);
    // The old server has to leave the path first: New would otherwise return it as it is, whatever
    // className says.
    zRoot::ReleaseAndClear(this->fileServer);
    this->fileServer = this->New(className, "/sys/servers/file2");
}

zRoot* zKernelServer::Load(const char* fileName)
{
    z_assert(fileName);
    return this->GetPersistServer()->LoadObject(fileName, "");
}

zPersistServer* zKernelServer::GetPersistServer() const
{
    z_assert(this->persistServer);
    return static_cast<zPersistServer*>(this->persistServer);
}

//------------------------------------------------------------------------------
void zKernelServer::SetCwd(zRoot* obj)
{
    // Null means the root, so no caller can clear the cwd through here.
    this->cwd = obj ? obj : this->root;
}

void zKernelServer::PushCwd(zRoot* obj)
{
    // Saved as a zRef and not as a plain pointer, so that PopCwd can tell if the object was
    // deleted in between.
    this->cwdStack.Push(zRef<zRoot>(this->cwd ? this->cwd : this->root));
    this->SetCwd(obj);
}

zRoot* zKernelServer::PopCwd()
{
    // The result is the object being left, not the one that becomes current: after PushCwd(a) at
    // b, PopCwd returns a and makes b current again.
    zRoot* prev = this->cwd;
    if (this->cwdStack.IsEmpty())
    {
        // With nothing pushed there is no cwd afterwards. Relative paths then fail in Lookup and
        // NewObject until SetCwd is called; absolute ones still work.
        this->cwd = nullptr;
    }
    else
    {
        // an object pushed earlier may have died meanwhile: its reference is then invalid
        zRoot* top = this->cwdStack.Pop().get_unsafe();
        this->cwd = top ? top : this->root;
    }
    return prev;
}

//------------------------------------------------------------------------------
void zKernelServer::SetLogHandler(zLogHandler* handler)
{
    if (!handler)
    {
        handler = this->defaultLogHandler;
    }
    // zSetLogHandler closes the handler in use (if any), installs handler and opens it.
    zSetLogHandler(handler);
    // Kept for Print, which uses this pointer; LogPrintf uses the one held by zSetLogHandler. Both
    // must name the same handler.
    this->logHandler = handler;
}

void zKernelServer::Print(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    // The format is passed on unchanged. Unlike LogPrintf no line feed is added, so a caller can
    // write one line in several pieces.
    if (this->logHandler)
    {
        this->logHandler->Print(fmt, args);
    }
    else
    {
        vprintf(fmt, args);
    }
    va_end(args);
}

//------------------------------------------------------------------------------
void zKernelServer::Trigger()
{
    this->UpdateHeapCounters();
}

void zKernelServer::UpdateHeapCounters()
{
    // Objects are made only after the walk: making one may create a heap, and the walk
    // holds the heap list.
    struct Counters
    {
        enum
        {
            MaxHeaps = 32,
        };
        char paths[MaxHeaps][96];
        int counts[MaxHeaps];
        int num;
    } counters;
    counters.num = 0;
    zHeap::Enumerate(
        [](const zHeap& heap, void* context)
        {
            Counters* c = static_cast<Counters*>(context);
            // Heaps beyond the first 32 are passed over, which keeps the writes inside both
            // arrays.
            if (c->num < Counters::MaxHeaps)
            {
                // "/sys/var/heap_<name>_count", blanks of the heap's name as "_"
                char* path = c->paths[c->num];
                // A heap named "a b" gives "/sys/var/heap_a_b_count". Longer results are cut to
                // the 95 characters that fit.
                snprintf(path, sizeof(c->paths[0]), "/sys/var/heap_%s_count", heap.GetName());
                for (char* p = path; *p; p++)
                {
                    if (*p == ' ')
                    {
                        *p = '_';
                    }
                }
                c->counts[c->num++] = heap.GetAllocCount();
            }
        },
        &counters);

    for (int i = 0; i < counters.num; i++)
    {
        // The first call for a heap makes its object, later calls get the same one back. As
        // NewObject ignores the class of an existing object, IsA has to confirm it before the
        // cast.
        zRoot* obj = this->NewNoFail("zenv", counters.paths[i]);
        if (obj && obj->IsA("zenv"))
        {
            static_cast<zEnv*>(obj)->SetI(counters.counts[i]);
        }
    }
}

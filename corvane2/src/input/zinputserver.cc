#include "input/zinputserver.h"

#include "input/zinputmapping.h"
#include "input/zinputstate.h"
#include "kernel/zassert.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmemory.h"
#include "kernel/zmodule.h"
#include "kernel/zstrutil.h"
#include "misc/zconserver.h"
#include "platform/input/keys.h"
#include "script/zscriptserver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void zinputserver_initcmds(zClass* cl);
z_implement_class(zinputserver, zInputServer, "zroot", zinputserver_initcmds)

zInputServer* zInputServer::Singleton = nullptr;

namespace
{
const char* const typeNames[] = {"key_down", "key_up", "char", "mouse_move", "axis_move", "button_down", "button_up"};

// the number behind word in a channel text "devid=%d type=%d key=%d"; 0 when missing
int ChannelNumber(const char* text, const char* word)
{
    char buf[256];
    StrNCpy(buf, text, sizeof(buf));
    char* save = nullptr;
    for (char* tok = strtok_r(buf, " =", &save); tok; tok = strtok_r(nullptr, " =", &save))
    {
        if (0 == std::strcmp(tok, word))
        {
            const char* num = strtok_r(nullptr, " =", &save);
            return num ? std::atoi(num) : 0;
        }
    }
    return 0;
}

}

//------------------------------------------------------------------------------
zInputServer::zInputServer() :
    refScriptServer("/sys/servers/script"),
    refConServer("/sys/servers/console"),
    isLogging(false),
    in_begin_map(false),
    mappings(16),
    states(16),
    act_script(0),
    scripts(),
    mouseFactor(1.0f),
    mouseInvert(false),
    mouseX(0.0f),
    mouseY(0.0f)
{
    z_assert(0 == Singleton);
    Singleton = this;

    zKernelServer* ks = zKernelServer::Instance();
    this->statesDir.set(ks->New("zroot", "/sys/share/input/states"));
    this->inputDir.set(ks->New("zroot", "/sys/share/input"));
    this->ExportDefaultDevices();
}

zInputServer::~zInputServer()
{
    z_assert(this->act_script == 0);
    this->FlushEvents();
    // the states folder lies inside the input folder: it goes first
    if (this->statesDir.isvalid())
    {
        this->statesDir.get()->Release();
    }
    if (this->inputDir.isvalid())
    {
        this->inputDir.get()->Release();
    }
    while (zInputMapping* m = static_cast<zInputMapping*>(this->mappings.RemHead()))
    {
        delete m;
    }
    while (zInputState* s = static_cast<zInputState*>(this->states.RemHead()))
    {
        delete s;
    }
    z_assert(0 != Singleton);
    Singleton = nullptr;
    z_assert(this->events.IsEmpty());
}

zInputServer* zInputServer::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

zInputServer* zInputServer::InstanceOrNull()
{
    return Singleton;
}

void zInputServer::ExportDefaultDevices()
{
    zKernelServer* ks = zKernelServer::Instance();
    char path[256];
    char value[64];

    static_cast<zEnv*>(ks->New("zenv", "/sys/share/input/devs/keyb0/inst_name"))->SetS("Keyboard 0");
    static_cast<zEnv*>(ks->New("zenv", "/sys/share/input/devs/keyb0/prod_name"))->SetS("Default Keyboard");
    ks->New("zroot", "/sys/share/input/devs/keyb0/channels");
    for (int code = platform::FirstKeyCode; code <= platform::LastKeyCode; code++)
    {
        std::snprintf(path, sizeof(path), "/sys/share/input/devs/keyb0/channels/%s", platform::KeyName(code));
        std::snprintf(value, sizeof(value), "devid=%d type=%d key=%d", int(zInputEvent::Keyboard),
                      int(zInputEvent::KeyDown), code);
        static_cast<zEnv*>(ks->New("zenv", path))->SetS(value);
    }

    static_cast<zEnv*>(ks->New("zenv", "/sys/share/input/devs/mouse0/inst_name"))->SetS("Mouse 0");
    static_cast<zEnv*>(ks->New("zenv", "/sys/share/input/devs/mouse0/prod_name"))->SetS("Default Mouse");
    ks->New("zroot", "/sys/share/input/devs/mouse0/channels");
    for (int btn = 0; btn < 3; btn++)
    {
        std::snprintf(path, sizeof(path), "/sys/share/input/devs/mouse0/channels/btn%d", btn);
        std::snprintf(value, sizeof(value), "devid=%d type=%d btn=%d", int(zInputEvent::Mouse),
                      int(zInputEvent::ButtonDown), btn);
        static_cast<zEnv*>(ks->New("zenv", path))->SetS(value);
    }
}

//------------------------------------------------------------------------------
void zInputServer::Trigger()
{
    if (this->isLogging)
    {
        for (zInputEvent* e = this->FirstEvent(); e; e = this->NextEvent(e))
        {
            this->LogEvent(e);
        }
    }
    // the console marks the events it consumes, so that no binding fires on them
    if (this->refConServer.check())
    {
        this->refConServer->HandleInput();
    }

    this->UpdateMappings();

    z_assert(this->act_script == 0);
    for (zInputMapping* m = static_cast<zInputMapping*>(this->mappings.GetHead()); m;
         m = static_cast<zInputMapping*>(m->GetSucc()))
    {
        if (m->GetCommand())
        {
            if (m->IsActive() && this->act_script < MaxScripts)
            {
                this->scripts[this->act_script++] = StrDup(m->GetCommand());
            }
        }
        else if (zInputState* s = m->GetState())
        {
            if (m->IsActive())
            {
                s->SetButton(true);
                s->SetSlider(std::clamp(s->GetSlider() + 1.0f, 0.0f, 1.0f));
            }
            s->SetSlider(std::clamp(s->GetSlider() + m->GetAxisValue(), 0.0f, 1.0f));
        }
    }

    for (int i = 0; i < this->act_script; i++)
    {
        zString result;
        this->refScriptServer->Run(this->scripts[i], result);
        zMemFree(this->scripts[i]);
        this->scripts[i] = nullptr;
    }
    this->act_script = 0;

    for (zInputEvent* e = this->FirstEvent(); e; e = this->NextEvent(e))
    {
        if (e->GetDeviceId() == zInputEvent::Mouse && e->GetType() == zInputEvent::MouseMove)
        {
            this->mouseX = e->GetRelXPos();
            this->mouseY = e->GetRelYPos();
        }
    }
}

void zInputServer::UpdateMappings()
{
    for (zInputMapping* m = static_cast<zInputMapping*>(this->mappings.GetHead()); m;
         m = static_cast<zInputMapping*>(m->GetSucc()))
    {
        m->BeginFrame();
    }
    for (zInputMapping* m = static_cast<zInputMapping*>(this->mappings.GetHead()); m;
         m = static_cast<zInputMapping*>(m->GetSucc()))
    {
        for (zInputEvent* e = this->FirstEvent(); e; e = this->NextEvent(e))
        {
            m->Feed(e);
        }
    }
    for (zInputMapping* m = static_cast<zInputMapping*>(this->mappings.GetHead()); m;
         m = static_cast<zInputMapping*>(m->GetSucc()))
    {
        m->EndFrame();
    }
}

//------------------------------------------------------------------------------
zInputEvent* zInputServer::NewEvent()
{
    return new zInputEvent;
}

void zInputServer::LinkEvent(zInputEvent* e)
{
    z_assert(!e->IsLinked());
    this->events.AddTail(e);
}

void zInputServer::ReleaseEvent(zInputEvent* e)
{
    z_assert(e->IsLinked());
    e->Remove();
    delete e;
}

void zInputServer::FlushEvents()
{
    while (zNode* n = this->events.RemHead())
    {
        delete static_cast<zInputEvent*>(n);
    }
}

zInputEvent* zInputServer::FirstEvent() const
{
    return static_cast<zInputEvent*>(this->events.GetHead());
}

zInputEvent* zInputServer::NextEvent(const zInputEvent* e) const
{
    return static_cast<zInputEvent*>(e->GetSucc());
}

//------------------------------------------------------------------------------
bool zInputServer::GetButton(const char* name) const
{
    const zInputState* s = this->FindState(name);
    return s ? s->GetButton() : false;
}

float zInputServer::GetSlider(const char* name) const
{
    const zInputState* s = this->FindState(name);
    return s ? s->GetSlider() : 0.0f;
}

zInputState* zInputServer::FindState(const char* name) const
{
    z_assert(name);
    return static_cast<zInputState*>(this->states.Find(name));
}

zInputState* zInputServer::NewState(const char* name)
{
    char path[zKernelServer::MaxPathLength + 1];
    std::snprintf(path, sizeof(path), "/sys/share/input/states/%s", name);
    zKernelServer::Instance()->NewNoFail("zroot", path);
    zInputState* s = new zInputState(name);
    this->states.AddTail(s);
    return s;
}

//------------------------------------------------------------------------------
void zInputServer::BeginMap()
{
    z_assert(!this->in_begin_map);
    this->in_begin_map = true;
    for (zInputMapping* m = static_cast<zInputMapping*>(this->mappings.GetHead()); m;
         m = static_cast<zInputMapping*>(m->GetSucc()))
    {
        m->SetPending(zInputMapping::Stale);
    }
}

bool zInputServer::Map(const char* ie_str, const char* is_str)
{
    z_assert(this->in_begin_map);
    z_assert(ie_str);
    z_assert(is_str);
    const char* ieStr = ie_str;
    const char* isStr = is_str;
    const int bufSize = 512;
    z_assert(int((strlen(ieStr) + strlen(isStr))) < bufSize);
    // room for the joining "_" and the terminator of the longest name the check lets pass
    char name[bufSize + 2];
    std::snprintf(name, sizeof(name), "%s_%s", ieStr, isStr);

    // a state needs a name to be found by; a script's empty one binds nothing
    if (0 == *isStr)
    {
        LogPrintf("zInputServer::Map(%s,%s): input state name expected\n", ieStr, isStr);
        return false;
    }

    zInputMapping* m = static_cast<zInputMapping*>(this->mappings.Find(name));
    if (!m)
    {
        char buf[128];
        StrNCpy(buf, ieStr, sizeof(buf));
        char* amp = std::strchr(buf, '&');
        char* dot = std::strchr(buf, '.');
        char* eventPart = amp ? amp + 1 : buf;
        const char* modifier = nullptr;
        if (dot)
        {
            *dot = 0;
            modifier = dot + 1;
        }
        zInputEvent* templ = this->NewEvent();
        if (!this->ParseEvent(eventPart, templ))
        {
            delete templ;
            return false;
        }
        int mode = zInputMapping::ModeNone;
        if (modifier)
        {
            if (0 == std::strcmp(modifier, "pressed"))
            {
                mode = zInputMapping::ModePressed;
            }
            else if (0 == std::strcmp(modifier, "down"))
            {
                mode = zInputMapping::ModeDown;
            }
            else if (0 == std::strcmp(modifier, "up"))
            {
                mode = zInputMapping::ModeUp;
            }
            else
            {
                LogPrintf("zInputServer::Map(%s,%s): invalid modifier '%s'!\n", ieStr, isStr, modifier);
            }
        }
        m = new zInputMapping(name, templ, mode);
        this->mappings.AddTail(m);
    }

    if (0 == std::strncmp(isStr, "script:", 7))
    {
        m->SetCommand(isStr + 7);
    }
    else
    {
        zInputState* s = this->FindState(isStr);
        if (!s)
        {
            s = this->NewState(isStr);
        }
        m->SetState(s);
    }
    m->ClearPending(zInputMapping::Stale);
    return true;
}

void zInputServer::EndMap()
{
    z_assert(this->in_begin_map);
    this->in_begin_map = false;
    zInputMapping* m = static_cast<zInputMapping*>(this->mappings.GetHead());
    while (m)
    {
        zInputMapping* next = static_cast<zInputMapping*>(m->GetSucc());
        if (m->GetPending() & zInputMapping::Stale)
        {
            m->Remove();
            delete m;
        }
        m = next;
    }
    for (m = static_cast<zInputMapping*>(this->mappings.GetHead()); m; m = static_cast<zInputMapping*>(m->GetSucc()))
    {
        zInputState* s = m->GetState();
        if (s && this->states.Find(s->GetName()) != s)
        {
            FatalError("zInputServer::EndMap(): ALERT! ALERT! ALERT!\n");
        }
    }
}

bool zInputServer::ParseEvent(const char* str, zInputEvent* ie)
{
    char buf[128];
    StrNCpy(buf, str, sizeof(buf));
    char* colon = std::strchr(buf, ':');
    if (!colon)
    {
        LogPrintf("':' expected in input event '%s'\n", buf);
        return false;
    }
    *colon = 0;
    const char* devName = buf;
    const char* chnName = colon + 1;

    zKernelServer* ks = zKernelServer::Instance();
    char path[zKernelServer::MaxPathLength + 1];
    std::snprintf(path, sizeof(path), "/sys/share/input/devs/%s", devName);
    zRoot* dev = ks->Lookup(path);
    if (!dev)
    {
        LogPrintf("zInputServer::ParseEvent(): no input device '%s' in input event '%s'\n", devName, str);
        return false;
    }
    ks->PushCwd(dev);
    std::snprintf(path, sizeof(path), "channels/%s", chnName);
    zRoot* chn = ks->Lookup(path);
    ks->PopCwd();
    // a name that leads out of the channels folder finds no channel value either
    zEnv* env = (chn && chn->IsA("zenv")) ? static_cast<zEnv*>(chn) : nullptr;
    if (!env || env->GetType() != zArg::String || !env->GetS())
    {
        LogPrintf("zInputServer::ParseEvent(): input device '%s' has no channel '%s'\n", devName, chnName);
        return false;
    }
    const char* text = env->GetS();
    const int type = ChannelNumber(text, "type");
    ie->SetDeviceId(ChannelNumber(text, "devid"));
    ie->SetType(type);
    int index = 0;
    if (type == zInputEvent::KeyDown || type == zInputEvent::KeyUp)
    {
        index = ChannelNumber(text, "key");
    }
    else if (type == zInputEvent::AxisMove)
    {
        index = ChannelNumber(text, "axis");
    }
    else if (type == zInputEvent::ButtonDown || type == zInputEvent::ButtonUp)
    {
        index = ChannelNumber(text, "btn");
    }
    ie->SetIndex(index);
    return true;
}

int zInputServer::GetNumMappings() const
{
    int n = 0;
    for (zHashNode* m = this->mappings.GetHead(); m; m = m->GetSucc())
    {
        n++;
    }
    return n;
}

//------------------------------------------------------------------------------
void zInputServer::ResetMappingsOnFocusGained()
{
    for (zInputMapping* m = static_cast<zInputMapping*>(this->mappings.GetHead()); m;
         m = static_cast<zInputMapping*>(m->GetSucc()))
    {
        m->SetPending(zInputMapping::ReleaseSeen);
        m->SetAxisValue(0.0f);
    }
    zInputEvent* e = this->NewEvent();
    e->SetType(zInputEvent::FocusGained);
    this->LinkEvent(e);
}

void zInputServer::ResetMappingsOnFocusLost()
{
    for (zInputMapping* m = static_cast<zInputMapping*>(this->mappings.GetHead()); m;
         m = static_cast<zInputMapping*>(m->GetSucc()))
    {
        if (m->GetFlags() & zInputMapping::Held)
        {
            m->SetPending(zInputMapping::ReleaseSeen);
        }
        m->SetAxisValue(0.0f);
    }
    zInputEvent* e = this->NewEvent();
    e->SetType(zInputEvent::FocusLost);
    this->LinkEvent(e);
}

//------------------------------------------------------------------------------
void zInputServer::StartLogging()
{
    if (this->isLogging)
    {
        LogPrintf("already logging\n");
        return;
    }
    this->isLogging = true;
}

void zInputServer::StopLogging()
{
    if (!this->isLogging)
    {
        LogPrintf("not logging!\n");
        return;
    }
    this->isLogging = false;
}

bool zInputServer::IsLogging() const
{
    return this->isLogging;
}

void zInputServer::LogEvent(const zInputEvent* e) const
{
    const int id = e->GetDeviceId();
    const char* dev = "unknown";
    if (id & zInputEvent::Keyboard)
    {
        dev = "keyb";
    }
    else if (id & zInputEvent::Mouse)
    {
        dev = "mouse";
    }
    else if (id & zInputEvent::Joystick)
    {
        dev = "joy";
    }
    else if (id & zInputEvent::JoyMouse)
    {
        dev = "joymouse";
    }
    else if (id & zInputEvent::PadMouse)
    {
        dev = "padmouse";
    }
    const int num = id & 0xFFFF;
    const int type = e->GetType();
    const char* typeName = (type >= 0 && type <= zInputEvent::ButtonUp) ? typeNames[type] : "unknown";
    switch (type)
    {
        case zInputEvent::KeyDown:
        case zInputEvent::KeyUp:
        case zInputEvent::Char:
            LogPrintf("dev=%s%d type=%s key=%d\n", dev, num, typeName, e->GetIndex());
            break;
        case zInputEvent::MouseMove:
            LogPrintf("dev=%s%d type=%s abs=[%d,%d] rel=[%f,%f]\n", dev, num, typeName, e->GetAbsXPos(),
                      e->GetAbsYPos(), e->GetRelXPos(), e->GetRelYPos());
            break;
        case zInputEvent::AxisMove:
            LogPrintf("dev=%s%d type=%s axis=%d val=%f\n", dev, num, typeName, e->GetIndex(), e->GetAxisValue());
            break;
        case zInputEvent::ButtonDown:
        case zInputEvent::ButtonUp:
            LogPrintf("dev=%s%d type=%s btn=%d xy=[%d,%d]\n", dev, num, typeName, e->GetIndex(), e->GetAbsXPos(),
                      e->GetAbsYPos());
            break;
        default:
            LogPrintf("unknown event!\n");
            break;
    }
}

//------------------------------------------------------------------------------
void zInputServer::SetMouseFactor(float f)
{
    LogPrintf("zInputServer::SetMouseFactor(%f)\n", f);
    this->mouseFactor = f;
}

float zInputServer::GetMouseFactor() const
{
    return this->mouseFactor;
}

void zInputServer::SetInvertMouse(bool b)
{
    LogPrintf("zInputServer::SetInvertMouse(%s)\n", b ? "true" : "false");
    this->mouseInvert = b;
}

bool zInputServer::GetInvertMouse() const
{
    return this->mouseInvert;
}

void zInputServer::GetMousePos(float& x, float& y) const
{
    x = this->mouseX;
    y = this->mouseY;
}

#pragma once
//------------------------------------------------------------------------------
//  zDisplayMode2: how the graphics server opens its window and device (title,
//  icon, windowed or full screen, size, position, multisampling, adapter). A
//  plain value, filled by the application from the command line ("-fullscreen",
//  "-x", "-y", "-w", "-h", "-relsize", "-aa", "-adapter").
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "util/zstring.h"

#include <cstring>

class zDisplayMode2
{
public:
    enum Type
    {
        Windowed = 0,
        Fullscreen = 1,
        AlwaysOnTop = 2,   // a window kept above all other windows
    };
    enum Adapter
    {
        Primary = 0,
        Secondary = 1,
    };
    // colour depth of the full-screen formats
    enum Bpp
    {
        Bpp16 = 0,
        Bpp32 = 1,
    };

    zDisplayMode2();

    //--- window ---
    void SetWindowTitle(const char* t) { this->windowTitle = t; }
    const char* GetWindowTitle() const { return this->windowTitle.Get(); }
    // icon resource of the window class; none is set when empty
    void SetIconName(const char* n) { this->iconName = n; }
    const char* GetIconName() const { return this->iconName.Get(); }
    void SetType(Type t) { this->type = t; }
    Type GetType() const { return this->type; }
    void SetXPos(unsigned short x) { this->xPos = x; }
    unsigned short GetXPos() const { return this->xPos; }
    void SetYPos(unsigned short y) { this->yPos = y; }
    unsigned short GetYPos() const { return this->yPos; }
    void SetWidth(unsigned short w);
    unsigned short GetWidth() const;
    void SetHeight(unsigned short h);
    unsigned short GetHeight() const;
    // factor on width and height for a windowed mode and a full-screen window on the secondary adapter
    void SetRelSize(float s) { this->relSize = s; }
    float GetRelSize() const { return this->relSize; }

    //--- device ---
    void SetBpp(Bpp b) { this->bpp = b; }
    Bpp GetBpp() const { return this->bpp; }
    // 0, or 2 to 16
    void SetAntiAliasSamples(int s);
    int GetAntiAliasSamples() const { return this->antiAliasSamples; }
    void SetVerticalSync(bool b) { this->vsync = b; }
    bool GetVerticalSync() const { return this->vsync; }
    void SetDialogBoxMode(bool b) { this->dialogBoxMode = b; }
    bool GetDialogBoxMode() const { return this->dialogBoxMode; }
    void SetAdapter(Adapter a) { this->adapter = a; }
    Adapter GetAdapter() const { return this->adapter; }
    // "secondary" (exactly, lower case) gives Secondary, any other text Primary
    static Adapter StringToAdapter(const char* str);

private:
    zString windowTitle;
    zString iconName;
    Type type;
    int antiAliasSamples;
    unsigned short xPos;
    unsigned short yPos;
    unsigned short width;
    unsigned short height;
    Bpp bpp;
    bool vsync;
    bool dialogBoxMode;
    Adapter adapter;
    float relSize;
};

//------------------------------------------------------------------------------
inline zDisplayMode2::zDisplayMode2() :
    windowTitle("Corvane2 Window"),
    iconName("Icon"),
    type(Windowed),
    antiAliasSamples(0),
    xPos(0),
    yPos(0),
    width(640),
    height(480),
    bpp(Bpp32),
    vsync(false),
    dialogBoxMode(false),
    adapter(Primary),
    relSize(1.0f)
{
}

inline void
zDisplayMode2::SetWidth(unsigned short w)
{
    z_assert(w > 0);
    this->width = w;
}

inline unsigned short
zDisplayMode2::GetWidth() const
{
    z_assert(this->width > 0);
    return this->width;
}

inline void
zDisplayMode2::SetHeight(unsigned short h)
{
    z_assert(h > 0);
    this->height = h;
}

inline unsigned short
zDisplayMode2::GetHeight() const
{
    z_assert(this->height > 0);
    return this->height;
}

inline void
zDisplayMode2::SetAntiAliasSamples(int s)
{
    z_assert((s >= 0) && (s != 1) && (s <= 16));
    this->antiAliasSamples = s;
}

inline zDisplayMode2::Adapter
zDisplayMode2::StringToAdapter(const char* str)
{
    if (str && (0 == std::strcmp(str, "secondary")))
    {
        return Secondary;
    }
    return Primary;
}

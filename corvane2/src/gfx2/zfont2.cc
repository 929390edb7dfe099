/*
 * Registers the font resource class, unloads a font when it is destroyed, and turns the names of
 * text render flags into their values.
 */
#include "gfx2/zfont2.h"

#include <cstring>

#include "kernel/zassert.h"
#include "kernel/zmodule.h"

z_implement_class(zfont2, zFont2, "zresource", nullptr)

namespace
{
struct RenderFlagName
{
    const char* name;
    int flag;
};

const RenderFlagName RenderFlagNames[] = {
    {"Bottom", zFont2::Bottom},     {"Top", zFont2::Top},         {"Center", zFont2::Center},
    {"Left", zFont2::Left},         {"Right", zFont2::Right},     {"VCenter", zFont2::VCenter},
    {"NoClip", zFont2::NoClip},     {"ExpandTabs", zFont2::ExpandTabs}, {"WordBreak", zFont2::WordBreak},
};
}

zFont2::zFont2()
{
}

zFont2::~zFont2()
{
    this->Unload();
}

int zFont2::StringToRenderFlag(const zString& str)
{
    // An empty name is a caller error, while an unknown one, including one in the wrong case,
    // falls through to 0 and so sets no flag.
    z_assert(!str.IsEmpty());
    for (const RenderFlagName& entry : RenderFlagNames)
    {
        if (0 == std::strcmp(str.Get(), entry.name))
        {
            return entry.flag;
        }
    }
    return 0;
}

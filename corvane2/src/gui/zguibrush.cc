/*
 * Turns a brush name into a skin's resource on demand and remembers the result. GetGuiResource is
 * the way in: it returns the remembered resource while IsResolved holds, and otherwise calls Load,
 * which searches the current skin and then the other GUI's. The brush does not own the resource,
 * so copies share the pointer and Unload merely forgets it.
 */
#include "gui/zguibrush.h"

#include "gui/zguiresource.h"
#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"

//------------------------------------------------------------------------------
zGuiBrush::zGuiBrush() :
    resource(nullptr),
    generation(0)
{
}

zGuiBrush::zGuiBrush(const char* n) :
    resource(nullptr),
    generation(0)
{
    this->SetName(n);
}

zGuiBrush::~zGuiBrush()
{
    this->Unload();
}

zGuiBrush::zGuiBrush(const zGuiBrush& rhs) :
    name(rhs.name),
    refSkin(rhs.refSkin),
    resource(rhs.resource),
    generation(rhs.generation)
{
}

zGuiBrush& zGuiBrush::operator=(const zGuiBrush& rhs)
{
    this->name = rhs.name;
    this->refSkin = rhs.refSkin;
    this->resource = rhs.resource;
    this->generation = rhs.generation;
    return *this;
}

//------------------------------------------------------------------------------
void zGuiBrush::SetName(const char* n)
{
    if (this->resource)
    {
        this->Unload();
    }
    this->name = n ? n : "";
}

zGuiSkin* zGuiBrush::GetSkin() const
{
    return this->refSkin.get_unsafe();
}

bool zGuiBrush::IsResolved() const
{
    // a record is only trusted while its skin lives and has not been emptied since
    const zGuiSkin* skin = this->refSkin.get_unsafe();
    // After a resolve at generation 3, a skin now at 4 makes the record stale, and GetGuiResource
    // looks the name up again.
    return this->resource && skin && skin->GetBrushGeneration() == this->generation;
}

bool zGuiBrush::Load()
{
    if (this->name.IsEmpty())
    {
        return false;
    }
    z_assert(!this->IsResolved());
    this->Unload();

    zGuiServer* gui = zGuiServer::Instance();
    zGuiSkin* skin = gui->GetSkin();
    zGuiResource* found = skin ? skin->FindBrush(this->name.Get()) : nullptr;
    if (!found)
    {
        // the other GUI's skin: the system skin while the user GUI runs, and back
        const bool otherExists = gui->IsSystemGuiActive() ? true : (nullptr != gui->GetSystemSkin());
        if (otherExists)
        {
            // The lookup goes through the active skin, so the GUI is switched over and back; the
            // second toggle must run whether or not the brush is found.
            gui->ToggleSystemGui();
            skin = gui->GetSkin();
            found = skin ? skin->FindBrush(this->name.Get()) : nullptr;
            gui->ToggleSystemGui();
        }
        if (!found)
        {
            LogPrintf("zGuiBrush: brush '%s' is defined neither in the current skin nor in the %s skin\n",
                      this->name.Get(), otherExists ? "other" : "(missing) other");
            // This call must not return: the lines below would record a null resource and perhaps
            // use a null skin.
            FatalError("zGuiBrush: could not resolve brush '%s'!", this->name.Get());
        }
    }
    this->refSkin.set(skin);
    this->resource = found;
    // skin is the one the brush was found in, which may be the other GUI's.
    this->generation = skin->GetBrushGeneration();
    return true;
}

void zGuiBrush::Unload()
{
    this->resource = nullptr;
    this->refSkin.set(nullptr);
}

zGuiResource* zGuiBrush::GetGuiResource()
{
    if (!this->IsResolved())
    {
        if (!this->Load())
        {
            return nullptr;
        }
    }
    // Marked at each call, so a caller that kept the pointer for later frames would miss the mark.
    this->resource->SetUsedThisFrame(true);
    return this->resource;
}

//------------------------------------------------------------------------------
//  Script commands of zguiformlayout: the three kinds of rule, edges by name.
//------------------------------------------------------------------------------
#include "gui/zguiformlayout.h"
#include "kernel/zassert.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
zGuiFormLayout* Self(zRoot* slf)
{
    return static_cast<zGuiFormLayout*>(slf);
}

// an object argument must be a widget (its class or one derived from it)
zGuiWidget* WidgetArg(zArg* arg)
{
    // The class is asked through zRoot before the downcast, because static_cast itself checks
    // nothing.
    zRoot* obj = static_cast<zRoot*>(arg->GetO());
    z_assert(obj && obj->IsA("zguiwidget"));
    return static_cast<zGuiWidget*>(obj);
}

void n_attachform(zRoot* slf, zCmd* cmd)
{
    // Each In() takes the next script argument, so the reads stand in separate statements in the
    // order object, edge, offset; as arguments of one call their order would be unspecified.
    zGuiWidget* widget = WidgetArg(cmd->In());
    // Accepts top, bottom, left and right; another name, a centring edge included, ends in
    // FatalError.
    const int edge = zGuiFormLayout::StringToEdge(cmd->In()->GetS());
    const float offset = cmd->In()->GetF();
    // The script gets back the index of the new rule.
    cmd->Out()->SetI(Self(slf)->AttachForm(widget, edge, offset));
}

void n_attachwidget(zRoot* slf, zCmd* cmd)
{
    zGuiWidget* widget = WidgetArg(cmd->In());
    const int edge = zGuiFormLayout::StringToEdge(cmd->In()->GetS());
    zGuiWidget* other = WidgetArg(cmd->In());
    const float offset = cmd->In()->GetF();
    cmd->Out()->SetI(Self(slf)->AttachWidget(widget, edge, other, offset));
}

void n_attachpos(zRoot* slf, zCmd* cmd)
{
    zGuiWidget* widget = WidgetArg(cmd->In());
    const int edge = zGuiFormLayout::StringToEdge(cmd->In()->GetS());
    // A fraction of the form's size, not a distance: 0.5 with edge left on a form 0.8 wide puts
    // the left edge at 0.4.
    const float relPos = cmd->In()->GetF();
    cmd->Out()->SetI(Self(slf)->AttachPos(widget, edge, relPos));
}
}

void zguiformlayout_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("i_attachform_osf", FourCC("AFRM"), n_attachform);
    cl->AddCmd("i_attachwidget_osof", FourCC("AWGT"), n_attachwidget);
    cl->AddCmd("i_attachpos_osf", FourCC("APOS"), n_attachpos);
    cl->EndCmds();
}

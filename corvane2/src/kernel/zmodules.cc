//------------------------------------------------------------------------------
//  The engine's module table: every engine class, in registration order. A
//  super class must come before its subclasses; a new class is one more line.
//------------------------------------------------------------------------------
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"

// The list takes a macro X and applies it to each name, so the declarations and the registration
// below are built from the same names and cannot drift apart. The order matters because AddClass
// looks the super class up among the classes registered so far and stops with FatalError if it is
// absent: zremoteserver, for one, names "zroot" as its super class, so zroot has to stand above
// it. Each line except the last needs its closing backslash, or the list ends there. A name
// entered twice does no harm, since AddModule ignores the second.
#define Z_ENGINE_MODULES(X) \
    X(zroot)                \
    X(ztimeserver)          \
    X(zpersistserver)       \
    X(zfileserver2)         \
    X(zfilenode)            \
    X(zscriptserver)        \
    X(zenv)                 \
    X(zbinscriptserver)     \
    X(ztclserver)           \
    X(zzpkfileserver)       \
    X(zlocaleserver)        \
    X(zprefserver)          \
    X(zwin32prefserver)     \
    X(zhttpserver)          \
    X(zremoteserver)        \
    X(zcaptureserver)       \
    X(zconserver)           \
    X(zgfxserver2)          \
    X(zd3d9server)          \
    X(zvariableserver)      \
    X(zresource)            \
    X(zresourceloader)      \
    X(zmeshcopyresourceloader) \
    X(zresourceserver)      \
    X(ztexture2)            \
    X(zmesh2)               \
    X(zmesharray)           \
    X(zd3d9mesh)            \
    X(zd3d9mesharray)       \
    X(zd3d9texture)         \
    X(zshader2)             \
    X(zd3d9shader)          \
    X(zshadowcaster2)       \
    X(zstaticshadowcaster2) \
    X(zskinnedshadowcaster2) \
    X(zshadowserver2)       \
    X(zinputserver)         \
    X(zdi8server)           \
    X(zaudioserver3)        \
    X(zxactsoundserver3)    \
    X(zsoundresource)       \
    X(zsound3)              \
    X(zxactsound3)          \
    X(zfont2)               \
    X(zd3d9font)            \
    X(zvideoserver)         \
    X(zdshowserver)         \
    X(zvideoplayer)         \
    X(zoggtheoraplayer)     \
    X(zdsoundserver3)       \
    X(zdsoundresource)      \
    X(zdsound3)             \
    X(zscenenode)           \
    X(ztransformnode)       \
    X(zabstractshadernode)  \
    X(zmaterialnode)        \
    X(zshapenode)           \
    X(zmultilayerednode)    \
    X(zparticleshapenode2)  \
    X(zswingshapenode)      \
    X(zanimator)            \
    X(zshaderanimator)      \
    X(zvectoranimator)      \
    X(zintanimator)         \
    X(zfloatanimator)       \
    X(ztransformanimator)   \
    X(zuvanimator)          \
    X(ztransformcurveanimator) \
    X(zblendshapeanimator)  \
    X(zblendshapenode)      \
    X(zanimation)           \
    X(zmemoryanimation)     \
    X(zanimationserver)     \
    X(zlightnode)           \
    X(zlodnode)             \
    X(zshadownode)          \
    X(zshadowskinshapenode) \
    X(zskinshapenode)       \
    X(zskinanimator)        \
    X(zcharacter3skinanimator) \
    X(zcharacter3node)      \
    X(zcharacter3skinshapenode) \
    X(zparticleskinshapenode2) \
    X(zsceneserver)         \
    X(zparticleserver2)     \
    X(zmayatoolkitserver)   \
    X(zguiserver)           \
    X(zguiwidget)           \
    X(zguilabel)            \
    X(zguitextlabel)        \
    X(zguitextentry)        \
    X(zguiipaddressentry)   \
    X(zguitextview)         \
    X(zguicmdentry)         \
    X(zguidirlister)        \
    X(zguifadeouttextlabel) \
    X(zguitickerwidget)     \
    X(zguislide)            \
    X(zguitextbutton)       \
    X(zguicheckbutton)      \
    X(zguicheckbuttongroup) \
    X(zguiwindow)           \
    X(zguiformlayout)       \
    X(zguislider2)          \
    X(zguihorislidergroup)  \
    X(zguibuttonlist)       \
    X(zguicheckbuttongroup2) \
    X(zguiscrollbuttonlist) \
    X(zguitexttable)        \
    X(zguihardpointslister) \
    X(zguicategorybrowser)  \
    X(zguitabbedlayout)     \
    X(zguisettingsform)     \
    X(zguicanvas)           \
    X(zguibar)              \
    X(zguidragbox)          \
    X(zguislideshow)        \
    X(zguitextureview)      \
    X(zguibutton)           \
    X(zguiclientwindow)     \
    X(zguiskin)             \
    X(zguitooltip)          \
    X(zguimessagebox)       \
    X(zguicontextmenu)      \
    X(zguifiledialog)       \
    X(zguitextwindow)       \
    X(zguicolorlabel)       \
    X(zguicolorpicker)      \
    X(zguicoloradjust)      \
    X(zguicolorslidergroup) \
    X(zguicoloradjustwindow) \
    X(zguitexbrowserwindow) \
    X(zguigraphicsbrowserwindow) \
    X(zguihardpointsbrowserwindow) \
    X(zguicharactercontrolwindow) \
    X(zguiscenecontrolwindow) \
    X(zguimousecursor)

// First use of the list: the _init and _new functions of each class must be declared before
// zEngineModules can name them. A class in the list whose functions are not defined in the program
// shows up as a link error, not at run time.
Z_ENGINE_MODULES(z_declare_module)

void zEngineModules(zKernelServer* ks)
{
// Builds one registration call from a bare name: #SCRIPTNAME makes the string and ## joins the
// name with the suffixes. X(zenv) becomes ks->AddModule("zenv", zenv_init, zenv_new); with the
// semicolon included, so the calls can follow each other without separators.
#define Z_ADD_MODULE(SCRIPTNAME) ks->AddModule(#SCRIPTNAME, SCRIPTNAME##_init, SCRIPTNAME##_new);
    // Second use of the list: the calls run from top to bottom, which makes the list order the
    // registration order. The zKernelServer constructor gets here through AddModules before it
    // creates its root object, because that already needs the zroot class.
    Z_ENGINE_MODULES(Z_ADD_MODULE)
#undef Z_ADD_MODULE
}

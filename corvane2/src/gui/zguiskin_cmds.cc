//------------------------------------------------------------------------------
//  Script commands of zguiskin: texture naming, colours, border, brushes,
//  sounds and font names. Skin scripts fill a skin with these.
//------------------------------------------------------------------------------
#include "gui/zguiskin.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// The cast is unchecked: it holds because zguiskin_initcmds adds these handlers to the class it is
// given, so the object must be a zGuiSkin.
zGuiSkin* Self(zRoot* slf)
{
    return static_cast<zGuiSkin*>(slf);
}

// Turns a null text argument into an empty one, so the callers that go through here never hand a
// null pointer to the skin. The brush, setsound and font setters call GetS directly and pass on
// what they get.
const char* Str(zArg* arg)
{
    const char* s = arg->GetS();
    return s ? s : "";
}

// Takes the next four arguments of the command, so a caller must have read whatever stands before
// them. One statement per component fixes the order x, y, z, w; as arguments of a single
// constructor call their evaluation order would be unspecified.
vector4 GetColor4(zCmd* cmd)
{
    vector4 v;
    v.x = cmd->In()->GetF();
    v.y = cmd->In()->GetF();
    v.z = cmd->In()->GetF();
    v.w = cmd->In()->GetF();
    return v;
}

// Writes the results in the order GetColor4 reads them, so a script can feed what a getter
// returned straight back into the setter.
void PutColor4(zCmd* cmd, const vector4& v)
{
    cmd->Out()->SetF(v.x);
    cmd->Out()->SetF(v.y);
    cmd->Out()->SetF(v.z);
    cmd->Out()->SetF(v.w);
}

// Prefix and postfix go through Str, so a null from the script clears the text instead of reaching
// the skin.
void n_settextureprefix(zRoot* slf, zCmd* cmd) { Self(slf)->SetTexturePrefix(Str(cmd->In())); }
void n_gettextureprefix(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetTexturePrefix()); }
void n_settexturepostfix(zRoot* slf, zCmd* cmd) { Self(slf)->SetTexturePostfix(Str(cmd->In())); }
void n_gettexturepostfix(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetTexturePostfix()); }

// Makes a setter and a getter for one four-float property. NAME is pasted into the function names,
// so activewindowcolor yields n_setactivewindowcolor and n_getactivewindowcolor, and
// zguiskin_initcmds must use exactly these names. The window border fits the same pattern, as it
// also travels as a vector4.
#define Z_GUISKIN_COLOR_CMDS(NAME, SETTER, GETTER)                                                   \
    void n_set##NAME(zRoot* slf, zCmd* cmd) { Self(slf)->SETTER(GetColor4(cmd)); }                  \
    void n_get##NAME(zRoot* slf, zCmd* cmd) { PutColor4(cmd, Self(slf)->GETTER()); }

Z_GUISKIN_COLOR_CMDS(activewindowcolor, SetActiveWindowColor, GetActiveWindowColor)
Z_GUISKIN_COLOR_CMDS(inactivewindowcolor, SetInactiveWindowColor, GetInactiveWindowColor)
Z_GUISKIN_COLOR_CMDS(titletextcolor, SetTitleTextColor, GetTitleTextColor)
Z_GUISKIN_COLOR_CMDS(buttontextcolor, SetButtonTextColor, GetButtonTextColor)
Z_GUISKIN_COLOR_CMDS(labeltextcolor, SetLabelTextColor, GetLabelTextColor)
Z_GUISKIN_COLOR_CMDS(entrytextcolor, SetEntryTextColor, GetEntryTextColor)
Z_GUISKIN_COLOR_CMDS(textcolor, SetTextColor, GetTextColor)
Z_GUISKIN_COLOR_CMDS(menutextcolor, SetMenuTextColor, GetMenuTextColor)
Z_GUISKIN_COLOR_CMDS(windowborder, SetWindowBorder, GetWindowBorder)
#undef Z_GUISKIN_COLOR_CMDS

void n_beginbrushes(zRoot* slf, zCmd*) { Self(slf)->BeginBrushes(); }
void n_endbrushes(zRoot* slf, zCmd*) { Self(slf)->EndBrushes(); }

// Uses up ten arguments: two texts, then position x and y, size x and y, and the four colour
// components. That is the ss and the eight f of its prototype, so a change here needs the same
// change there.
void n_addbrush(zRoot* slf, zCmd* cmd)
{
    const char* name = cmd->In()->GetS();
    const char* tex = cmd->In()->GetS();
    vector2 pos, size;
    pos.x = cmd->In()->GetF();
    pos.y = cmd->In()->GetF();
    size.x = cmd->In()->GetF();
    size.y = cmd->In()->GetF();
    // The colour comes last in the argument list and is read into a local first. Reading inside
    // the AddBrush call would leave the order of the reads to the compiler.
    const vector4 color = GetColor4(cmd);
    Self(slf)->AddBrush(name, tex, pos, size, color);
}

// Takes a name and a size but no texture, position or colour, unlike n_addbrush; width comes
// before height.
void n_adddynamicbrush(zRoot* slf, zCmd* cmd)
{
    const char* name = cmd->In()->GetS();
    const int width = cmd->In()->GetI();
    const int height = cmd->In()->GetI();
    Self(slf)->AddDynamicBrush(name, width, height);
}

// The event name comes first, then the file name. Both are stored in locals so that the two reads
// cannot change places.
void n_setsound(zRoot* slf, zCmd* cmd)
{
    const char* eventName = cmd->In()->GetS();
    const char* fileName = cmd->In()->GetS();
    Self(slf)->SetSound(eventName, fileName);
}

// Answers with the event name itself when the skin has a sound for it and with an empty text
// otherwise. The file name is not returned, so scripts can use this as a test but not to copy a
// sound to another skin.
void n_getsound(zRoot* slf, zCmd* cmd)
{
    const char* eventName = Str(cmd->In());
    cmd->Out()->SetS(Self(slf)->HasSound(eventName) ? eventName : "");
}

// The name must be read before the volume, matching the sf of the prototype.
void n_setsoundvolume(zRoot* slf, zCmd* cmd)
{
    const char* eventName = Str(cmd->In());
    const float volume = cmd->In()->GetF();
    Self(slf)->SetSoundVolume(eventName, volume);
}

void n_getsoundvolume(zRoot* slf, zCmd* cmd)
{
    // With a single argument there is no read order to protect, so the calls can be nested.
    cmd->Out()->SetF(Self(slf)->GetSoundVolume(Str(cmd->In())));
}

void n_setwindowfont(zRoot* slf, zCmd* cmd) { Self(slf)->SetWindowFont(cmd->In()->GetS()); }
void n_getwindowfont(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetWindowFont()); }
void n_setbuttonfont(zRoot* slf, zCmd* cmd) { Self(slf)->SetButtonFont(cmd->In()->GetS()); }
void n_getbuttonfont(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetButtonFont()); }
void n_setlabelfont(zRoot* slf, zCmd* cmd) { Self(slf)->SetLabelFont(cmd->In()->GetS()); }
void n_getlabelfont(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetLabelFont()); }
}

// Publishes the handlers to scripts. A prototype reads results, name, arguments, with v for none,
// s for text, f for float and i for integer. Its letters must agree in number and order with the
// In and Out calls of the handler, since nothing in the handlers checks them.
void zguiskin_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_settextureprefix_s", FourCC("STPR"), n_settextureprefix);
    cl->AddCmd("s_gettextureprefix_v", FourCC("GTPR"), n_gettextureprefix);
    cl->AddCmd("v_settexturepostfix_s", FourCC("STPS"), n_settexturepostfix);
    cl->AddCmd("s_gettexturepostfix_v", FourCC("GTPS"), n_gettexturepostfix);
    cl->AddCmd("v_setactivewindowcolor_ffff", FourCC("SAWC"), n_setactivewindowcolor);
    cl->AddCmd("ffff_getactivewindowcolor_v", FourCC("GAWC"), n_getactivewindowcolor);
    cl->AddCmd("v_setinactivewindowcolor_ffff", FourCC("SIAC"), n_setinactivewindowcolor);
    cl->AddCmd("ffff_getinactivewindowcolor_v", FourCC("GIAC"), n_getinactivewindowcolor);
    cl->AddCmd("v_settitletextcolor_ffff", FourCC("STTC"), n_settitletextcolor);
    cl->AddCmd("ffff_gettitletextcolor_v", FourCC("GTTC"), n_gettitletextcolor);
    cl->AddCmd("v_setbuttontextcolor_ffff", FourCC("SBTC"), n_setbuttontextcolor);
    cl->AddCmd("ffff_getbuttontextcolor_v", FourCC("GBTC"), n_getbuttontextcolor);
    cl->AddCmd("v_setlabeltextcolor_ffff", FourCC("SLTC"), n_setlabeltextcolor);
    cl->AddCmd("ffff_getlabeltextcolor_v", FourCC("GLTC"), n_getlabeltextcolor);
    cl->AddCmd("v_setentrytextcolor_ffff", FourCC("SETC"), n_setentrytextcolor);
    cl->AddCmd("ffff_getentrytextcolor_v", FourCC("GETC"), n_getentrytextcolor);
    // The code is STXC because STTC already belongs to the title text colour; the codes in this
    // table all differ, and a new command needs one that is still free.
    cl->AddCmd("v_settextcolor_ffff", FourCC("STXC"), n_settextcolor);
    cl->AddCmd("ffff_gettextcolor_v", FourCC("GTXC"), n_gettextcolor);
    cl->AddCmd("v_setmenutextcolor_ffff", FourCC("SMTC"), n_setmenutextcolor);
    cl->AddCmd("ffff_getmenutextcolor_v", FourCC("GMTC"), n_getmenutextcolor);
    cl->AddCmd("v_setwindowborder_ffff", FourCC("SWBS"), n_setwindowborder);
    cl->AddCmd("ffff_getwindowborder_v", FourCC("GWBS"), n_getwindowborder);
    cl->AddCmd("v_beginbrushes_v", FourCC("BGBR"), n_beginbrushes);
    cl->AddCmd("v_addbrush_ssffffffff", FourCC("ADBR"), n_addbrush);
    cl->AddCmd("v_adddynamicbrush_sii", FourCC("ADDB"), n_adddynamicbrush);
    cl->AddCmd("v_endbrushes_v", FourCC("EDBR"), n_endbrushes);
    cl->AddCmd("v_setsound_ss", FourCC("SBTS"), n_setsound);
    cl->AddCmd("s_getsound_s", FourCC("GBTS"), n_getsound);
    cl->AddCmd("v_setsoundvolume_sf", FourCC("SSVO"), n_setsoundvolume);
    cl->AddCmd("f_getsoundvolume_s", FourCC("GSVO"), n_getsoundvolume);
    cl->AddCmd("v_setwindowfont_s", FourCC("SWNF"), n_setwindowfont);
    cl->AddCmd("s_getwindowfont_v", FourCC("GWNF"), n_getwindowfont);
    cl->AddCmd("v_setbuttonfont_s", FourCC("SBTF"), n_setbuttonfont);
    cl->AddCmd("s_getbuttonfont_v", FourCC("GBTF"), n_getbuttonfont);
    cl->AddCmd("v_setlabelfont_s", FourCC("SLBF"), n_setlabelfont);
    cl->AddCmd("s_getlabelfont_v", FourCC("GLBF"), n_getlabelfont);
    cl->EndCmds();
}

# The sample's GUI: fonts and the skin, run by the GUI server's hooks in startup.tcl.
#
# Fonts are named by the Windows typefaces the data uses; the data folder's font map
# (export/fonts.map) says which files stand in for them.

# a brush of the skin sheet: name, x, y, width, height
proc GuiBrush {skin name x y w h} {
    $skin.addbrush $name skin $x $y $w $h 1 1 1 1
}

# a brush of the dialogs' sheet: name, x, y, width, height
proc GuiDialogBrush {skin name x y w h} {
    $skin.addbrush $name dialogs $x $y $w $h 1 1 1 1
}

# the tool dock's icons, 32 by 32 pixels each: one column of the dock sheet per brush stem, in
# the dock's order, with the normal, pressed and highlighted icon below each other
proc GuiDockBrushes {skin} {
    set stems {console texbrowser gfxbrowser hardpoint contrwindow dbgwindow syswindow disp hidegui
               charwindow quit}
    set x 0
    foreach stem $stems {
        $skin.addbrush ${stem}_n dock $x 0 32 32 1 1 1 1
        $skin.addbrush ${stem}_p dock $x 32 32 32 1 1 1 1
        $skin.addbrush ${stem}_h dock $x 64 32 32 1 1 1 1
        incr x 32
    }
}

# the game's mouse cursors, 32 by 32 pixels each, side by side on the cursor sheet in the
# order of the mouse-cursor manager's kinds; the world's "_Template_MouseCursor" names them
proc GuiCursorBrushes {skin} {
    set kinds {standard walk look talk lookgrab grab combine turn exit stairs combinewithitem}
    set x 0
    foreach kind $kinds {
        $skin.addbrush cursor_$kind cursors $x 0 32 32 1 1 1 1
        incr x 32
    }
}

proc GuiMakeSkin {name} {
    set skin [/sys/servers/gui.newskin $name]
    $skin.settextureprefix textures:gui/
    $skin.settexturepostfix .dds
    $skin.setactivewindowcolor 1 1 1 1
    $skin.setinactivewindowcolor 0.85 0.85 0.85 0.95
    $skin.settitletextcolor 1 1 1 1
    $skin.setbuttontextcolor 0.1 0.1 0.15 1
    $skin.setlabeltextcolor 0.1 0.1 0.15 1
    $skin.setentrytextcolor 0 0 0 1
    $skin.settextcolor 0.1 0.1 0.15 1
    $skin.setmenutextcolor 0.1 0.1 0.15 1
    $skin.setwindowborder 0.005 0.03 0.005 0.005
    $skin.beginbrushes
    GuiBrush $skin window    0   0 64 64
    GuiBrush $skin titlebar  64  0 64 16
    GuiBrush $skin close_n   128 0 16 16
    GuiBrush $skin close_p   144 0 16 16
    GuiBrush $skin close_h   160 0 16 16
    GuiBrush $skin size_n    176 0 16 16
    GuiBrush $skin size_p    192 0 16 16
    GuiBrush $skin size_h    208 0 16 16
    GuiBrush $skin button_n  0  64 64 16
    GuiBrush $skin button_p  0  80 64 16
    GuiBrush $skin button_h  0  96 64 16
    GuiBrush $skin button_d  0 112 64 16
    GuiBrush $skin tooltip   64 64 32 16
    GuiBrush $skin pointer   96 64 16 16
    # scroll and spin arrows
    GuiBrush $skin arrowleft_n   64  16 16 16
    GuiBrush $skin arrowleft_p   80  16 16 16
    GuiBrush $skin arrowleft_h   96  16 16 16
    GuiBrush $skin arrowright_n  112 16 16 16
    GuiBrush $skin arrowright_p  128 16 16 16
    GuiBrush $skin arrowright_h  144 16 16 16
    GuiBrush $skin arrowup_n     160 16 16 16
    GuiBrush $skin arrowup_p     176 16 16 16
    GuiBrush $skin arrowup_h     192 16 16 16
    GuiBrush $skin arrowdown_n   208 16 16 16
    GuiBrush $skin arrowdown_p   224 16 16 16
    GuiBrush $skin arrowdown_h   240 16 16 16
    # slider knobs and tracks
    GuiBrush $skin sliderknobhori_n 64  32 16 16
    GuiBrush $skin sliderknobhori_p 80  32 16 16
    GuiBrush $skin sliderknobhori_h 96  32 16 16
    GuiBrush $skin sliderknobvert_n 112 32 16 16
    GuiBrush $skin sliderknobvert_p 128 32 16 16
    GuiBrush $skin sliderknobvert_h 144 32 16 16
    GuiBrush $skin sliderhori_bg    160 32 16 16
    GuiBrush $skin slidervert_bg    176 32 16 16
    # tabs of tabbed pages, the rubber band of the drag box
    GuiBrush $skin tabbutton_n  192 32 32 16
    GuiBrush $skin tabbutton_p  224 32 32 16
    GuiBrush $skin tabbutton_h  64  48 32 16
    GuiBrush $skin dragbox      96  48 16 16
    # menu entries, list backgrounds and their selection bar
    GuiBrush $skin menu_n          64  80 64 16
    GuiBrush $skin menu_p          128 80 64 16
    GuiBrush $skin menu_h          192 80 64 16
    GuiBrush $skin list_background 64  96 64 32
    GuiBrush $skin list_selection  128 96 64 16
    GuiDialogBrush $skin bgmessagebox      0   0 256  96
    GuiDialogBrush $skin textentry_n       0  96  64  16
    GuiDialogBrush $skin textentry_p      64  96  64  16
    GuiDialogBrush $skin textentry_h     128  96  64  16
    GuiDialogBrush $skin textcursor      192  96   2  16
    GuiDialogBrush $skin colorhex        128 112 128 106
    GuiDockBrushes $skin
    GuiCursorBrushes $skin
    # the tool windows': the texture browser's backdrop, a pink no texture is taken for, and
    # the track of a disabled clip slider
    $skin.addbrush pink white 0 0 4 4 1 0.5 0.75 1
    # the on-screen console's backdrop: its white lines stay readable over the journal, the quest
    # log and a bright room
    $skin.addbrush console_background white 0 0 4 4 0 0 0 0.7
    GuiBrush $skin sliderbg 160 32 16 16
    $skin.endbrushes
    return $skin
}

proc GuiOpen {} {
    /sys/servers/gui.addsystemfont GuiDefault Arial 16 false false false
    /sys/servers/gui.addsystemfont GuiSmall Arial 14 false false false
    /sys/servers/gui.addsystemfont GuiMono {Courier New} 14 false false false
    # the on-screen console's lines
    /sys/servers/gui.addsystemfont FontTiny Arial 12 false false false
    set skin [GuiMakeSkin default]
    /sys/servers/gui.setskin $skin
    /sys/servers/gui.setsystemskin $skin
    # the tooltip and the pointer the GUI draws
    set tip [new zguitooltip /res/gui/Tooltip]
    $tip.setdefaultbrush tooltip
    set cursor [new zguimousecursor /res/gui/GuiMouseCursor]
    $cursor.setdefaultbrush pointer
    $cursor.hide
}

proc GuiClose {} {
}

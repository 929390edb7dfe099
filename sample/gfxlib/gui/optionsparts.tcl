# The parts the options windows are built from ("gui/options", "gui/endscreen",
# "gui/ingameoptions"), sourced after uiparts.tcl: a volume slider and the window's frame.

# a lying volume slider of length w at x y: track, knob, then its step buttons (the first, at
# the right end, steps up; the second down) with the events <prefix>Up and <prefix>Down; the
# value grows to the right
proc optVolumeSlider {name prefix x y z w} {
    new ztransformnode $name
    sel $name
    .setstringattr ysGui true
    .setstringattr ysGuiType HSlider
    .setboolattr ysGuiHorizontal true
    .setstringattr ysGuiDirection Up
    .setposition $x $y $z
    .setlocalbox 0 0 0 [expr {$w / 2.0}] 0.05 0.01
    uiLabel track 0 0 0 [expr {$w - 0.16}] 0.04 0.3 0.26 0.2 1
    uiNode knob Icon 0 0 0.01 0.1 0.08
    .seteuler 0 0 90
    uiState normal 0.9 0.75 0.4 1 ui
    sel ..
    uiButton up Button ${prefix}Up [expr {$w / 2.0 - 0.04}] 0 0 0.07 0.07
    uiButton down Button ${prefix}Down [expr {0.04 - $w / 2.0}] 0 0 0.07 0.07
    sel ..
}

# a caption on no background, not translated, at the left of its row: x is the caption's middle,
# and the captions at -0.8 keep their text a margin in from the panel's left edge (-1.3)
proc optCaption {name text x y} {
    uiTextLabel $name $text false $x $y 0.02 0.7 0.12
}

# the canvas with its backdrop and panel
proc optWindow {} {
    .setstringattr ysGui true
    .setstringattr ysGuiType Canvas
    .setlocalbox 0 0 0 2 1.5 0.01
    uiLabel backdrop 0 0 0 4 3 0.05 0.07 0.12 1
    uiLabel panel 0 0 0.01 2.6 2.4 0.12 0.1 0.09 1
}

# the hotspot switch and the three volumes, music at the top (y of the first row, rows 0.25 apart)
proc optHotspotsAndVolumes {y} {
    optCaption hotspotsCaption "Hotspots" -0.8 $y
    uiButton hotspots CheckButton Hotspots 0.3 $y 0.02 0.12 0.12
    optCaption musicCaption "Music" -0.8 [expr {$y - 0.25}]
    optVolumeSlider musicSlider Music 0.3 [expr {$y - 0.25}] 0.02 1.2
    optCaption speechCaption "Speech" -0.8 [expr {$y - 0.5}]
    optVolumeSlider speechSlider Speech 0.3 [expr {$y - 0.5}] 0.02 1.2
    optCaption effectCaption "Effects" -0.8 [expr {$y - 0.75}]
    optVolumeSlider effectSlider Effects 0.3 [expr {$y - 0.75}] 0.02 1.2
}

# a group of three check buttons acting as radio buttons, side by side, each with its caption
# at its right (the captions are the canvas's, beside the group)
proc optGroup {name y names events captions} {
    new ztransformnode $name
    sel $name
    .setstringattr ysGui true
    .setstringattr ysGuiType CheckButtonGroup
    .setposition 0 $y 0.02
    .setlocalbox 0 0 0 1 0.1 0.01
    foreach button $names event $events x {-0.3 0.25 0.8} {
        uiButton $button CheckButton $event $x 0 0 0.12 0.12
    }
    sel ..
    foreach button $names caption $captions x {-0.3 0.25 0.8} {
        uiTextLabel ${button}Caption $caption false [expr {$x + 0.3}] $y 0.02 0.45 0.12
    }
}

# "Ok" and "Cancel" at the bottom of the panel
proc optOkCancel {} {
    uiTextButton Ok Ok "OK" -0.5 -1.0 0.02 0.7 0.16
    sel Ok
    .setboolattr ysGuiLocalize false
    sel ..
    uiTextButton Cancel Cancel "Cancel" 0.5 -1.0 0.02 0.7 0.16
    sel Cancel
    .setboolattr ysGuiLocalize false
    sel ..
}

# the title over the panel
proc optTitle {text} {
    uiNode title TextLabel 0 1.0 0.05 2.4 0.25
    uiTextSettings $text false false 32 Center
    .setvector4attr ysGuiColor 0.95 0.8 0.45 1
    .setfloatattr ysGuiAlpha 1
    uiState normal 0.05 0.07 0.12 1 uitext
    sel ..
}

# the whole options screen of the main menu under its title: display size, graphics level,
# hotspots, volumes, Ok and Cancel
proc optScreen {title} {
    optWindow
    optTitle $title
    optCaption displayCaption "Screen" -0.8 0.75
    optGroup display 0.75 {Display1 Display2 Display3} {DisplaySize1 DisplaySize2 DisplaySize3} {"800" "1024" "1280"}
    optCaption graphicsCaption "Graphics" -0.8 0.5
    optGroup graphics 0.5 {GraphicsLow GraphicsHigh GraphicsUltraHigh} {Low High UltraHigh} {"Low" "High" "Ultra"}
    optHotspotsAndVolumes 0.25
    optOkCancel
}

# The parts the sample's windows are built from, sourced by their ".z2" scripts: each proc makes
# one "ysGui" node (with its shapes) below the current node and selects it back. See
# gui/mainmenu.z2 for the view space and the shapes' parameters.

# one shape: colour, shader, the unit quad's box; every parameter the UI effects read is set,
# an effect keeps the value of the shape drawn before for one a shape leaves out
proc uiShape {name r g b a shader} {
    new zshapenode $name
    sel $name
    .setlocalbox 0 0 0 0.5 0.5 0.01
    .settexture DiffMap0 textures:system/white.dds
    .setvector MatDiffuse $r $g $b $a
    .setvector MatEmissive 0 0 0 0
    .setfloat MatTransparency 1
    .setshader $shader
    .setmesh meshes:uiquad.z3d2
    sel ..
}

# a node of the type at x y z of size w h, left selected
proc uiNode {name type x y z w h} {
    new ztransformnode $name
    sel $name
    .setstringattr ysGui true
    .setstringattr ysGuiType $type
    .setposition $x $y $z
    .setscale $w $h 1
    .setlocalbox 0 0 0 0.5 0.5 0.01
}

# a plain label with one shape
proc uiLabel {name x y z w h r g b a} {
    uiNode $name Label $x $y $z $w $h
    uiShape shape $r $g $b $a ui
    sel ..
}

# a state node of a button (or the look of a label) with its shape
proc uiState {state r g b a shader} {
    new ztransformnode $state
    sel $state
    .setlocalbox 0 0 0 0.5 0.5 0.01
    uiShape shape $r $g $b $a $shader
    sel ..
}

# a button of the type (Button, CheckButton) with its four states
proc uiButton {name type event x y z w h} {
    uiNode $name $type $x $y $z $w $h
    .setstringattr ysGuiEvent $event
    uiState normal 0.55 0.45 0.3 1 ui
    uiState pressed 0.85 0.65 0.3 1 ui
    uiState mouseover 0.7 0.58 0.36 1 ui
    uiState disabled 0.3 0.3 0.3 1 ui
    sel ..
}

# a button as uiButton whose states show an arrow pointing the way it scrolls or turns pages
# (up, down, left, right: textures:gui/arrow_<direction>.dds), tinted by each state's colour
proc uiArrowButton {name type event x y z w h direction} {
    uiButton $name $type $event $x $y $z $w $h
    sel $name
    foreach state {normal pressed mouseover disabled} {
        sel $state/shape
        .settexture DiffMap0 textures:gui/arrow_$direction.dds
        sel ../..
    }
    sel ..
}

# the check button that folds a tree entry's rows in and out: an arrow pointing right while they
# are folded in, down while they show (the button's pressed state), on its tinted square
proc uiFoldButton {name event x y z w h} {
    uiArrowButton $name CheckButton $event $x $y $z $w $h right
    sel $name/pressed/shape
    .settexture DiffMap0 textures:gui/arrow_down.dds
    sel ../../..
}

# the text settings of the current node: a locale id or text, on one line or word-broken
proc uiTextSettings {text localize wordBreak height halign} {
    .setstringattr ysGuiText $text
    .setboolattr ysGuiLocalize $localize
    .setboolattr ysGuiWordBreak $wordBreak
    .setboolattr ysGuiShowBackground false
    .setstringattr ysGuiTypeFace Arial
    .setstringattr ysGuiFilePath ""
    .setintattr ysGuiHeight $height
    .setstringattr ysGuiWeight Normal
    .setboolattr ysGuiItalic false
    .setboolattr ysGuiUnderline false
    .setboolattr ysGuiAntiAliased true
    .setstringattr ysGuiHAlignment $halign
    .setstringattr ysGuiVAlignment VCenter
}

# a text label drawn in the colour on no background
proc uiTextLabel {name text localize x y z w h} {
    uiNode $name TextLabel $x $y $z $w $h
    uiTextSettings $text $localize false 18 Left
    .setvector4attr ysGuiColor 0.95 0.9 0.8 1
    .setfloatattr ysGuiAlpha 1
    uiState normal 0.12 0.1 0.09 1 uitext
    sel ..
}

# a text button whose caption (a locale id, or the text itself with localize false) is drawn in
# each state's colour; toggle buttons of tab pages look pressed while their page shows
proc uiTextButton {name event text x y z w h {localize true}} {
    uiNode $name TextButton $x $y $z $w $h
    .setstringattr ysGuiEvent $event
    uiTextSettings $text $localize false 18 Center
    .setboolattr ysGuiShowBackground true
    .setvector4attr ysGuiColorNormal 0.95 0.9 0.8 1
    .setvector4attr ysGuiColorPressed 1 1 1 1
    .setvector4attr ysGuiColorMouseOver 1 0.95 0.6 1
    .setvector4attr ysGuiColorDisabled 0.6 0.6 0.6 1
    .setfloatattr ysGuiAlpha 1
    uiState normal 0.25 0.2 0.15 1 uitext
    uiState pressed 0.5 0.3 0.12 1 uitext
    uiState mouseover 0.38 0.28 0.16 1 uitext
    uiState disabled 0.2 0.2 0.2 1 uitext
    sel ..
}

# a standing scroll bar of length h at x y: track, knob, the buttons at its ends (up first)
proc uiVSlider {name x y z h} {
    new ztransformnode $name
    sel $name
    .setstringattr ysGui true
    .setstringattr ysGuiType VSlider
    .setposition $x $y $z
    .setlocalbox 0 0 0 0.05 [expr {$h / 2.0}] 0.01
    uiLabel track 0 0 0 0.04 [expr {$h - 0.12}] 0.3 0.26 0.2 1
    uiNode knob Icon 0 0 0.01 0.04 0.1
    uiState normal 0.9 0.75 0.4 1 ui
    sel ..
    uiArrowButton up Button ScrollUp 0 [expr {$h / 2.0 - 0.03}] 0 0.05 0.05 up
    uiArrowButton down Button ScrollDown 0 [expr {0.03 - $h / 2.0}] 0 0.05 0.05 down
    sel ..
}

# a one-line text entry: its text label and the text cursor; mapping: it captures a key
proc uiTextEntry {name text mapping x y z w h} {
    uiNode $name TextEntry $x $y $z $w $h
    .setstringattr ysGuiCharRestrictionSet ""
    .setboolattr ysGuiPasswordMode false
    .setboolattr ysGuiTextPanning true
    .setboolattr ysGuiMapping $mapping
    uiState field 0.18 0.15 0.12 1 ui
    uiTextLabel text $text false 0 0 0.01 0.96 0.8
    uiLabel cursor 0 0 0.02 0.01 0.7 0.95 0.8 0.45 1
    sel ..
}

# the window's tooltip: a nine-piece background (listed first, as the tooltip reads it) fitted
# around a text label that sizes itself to each text
proc uiTooltip {name} {
    new ztransformnode $name
    sel $name
    .setstringattr ysGui true
    .setstringattr ysGuiType Tooltip
    .setboolattr ysGuiShowBackground true
    .setposition 0 0 0.3
    .setlocalbox 0 0 0 0.2 0.06 0.01
    new ztransformnode background
    sel background
    .setstringattr ysGui true
    .setstringattr ysGuiType TiledLabel
    .setlocalbox 0 0 0 0.2 0.06 0.01
    uiLabel topleft -0.19 0.05 0 0.02 0.02 0.45 0.36 0.22 0.9
    uiLabel bottomleft -0.19 -0.05 0 0.02 0.02 0.45 0.36 0.22 0.9
    uiLabel topright 0.19 0.05 0 0.02 0.02 0.45 0.36 0.22 0.9
    uiLabel bottomright 0.19 -0.05 0 0.02 0.02 0.45 0.36 0.22 0.9
    uiLabel left -0.19 0 0 0.02 0.08 0.45 0.36 0.22 0.9
    uiLabel top 0 0.05 0 0.36 0.02 0.45 0.36 0.22 0.9
    uiLabel centre 0 0 0 0.36 0.08 0.12 0.1 0.09 0.9
    uiLabel bottom 0 -0.05 0 0.36 0.02 0.45 0.36 0.22 0.9
    uiLabel right 0.19 0 0 0.02 0.08 0.45 0.36 0.22 0.9
    sel ..
    uiTextLabel text "" false 0 0 0.01 0.36 0.08
    sel ..
}

# a lying scroll bar of length w at x y: track, knob, the buttons at its ends (right first)
proc uiHSlider {name x y z w} {
    new ztransformnode $name
    sel $name
    .setstringattr ysGui true
    .setstringattr ysGuiType HSlider
    .setposition $x $y $z
    .setlocalbox 0 0 0 [expr {$w / 2.0}] 0.05 0.01
    uiLabel track 0 0 0 [expr {$w - 0.12}] 0.04 0.3 0.26 0.2 1
    uiNode knob Icon 0 0 0.01 0.1 0.04
    uiState normal 0.9 0.75 0.4 1 ui
    sel ..
    uiArrowButton right Button ScrollRight [expr {$w / 2.0 - 0.03}] 0 0 0.05 0.05 right
    uiArrowButton left Button ScrollLeft [expr {0.03 - $w / 2.0}] 0 0 0.05 0.05 left
    sel ..
}

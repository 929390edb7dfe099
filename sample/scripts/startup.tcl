# The sample's start-up script: the engine runs it once its servers exist and calls the
# procedures below when they open and close.
source scripts:gui.tcl
source scripts:mainmenu.tcl

proc OnGuiServerOpen {} {
    GuiOpen
}

proc OnGuiServerClose {} {
    GuiClose
}

# The sample's start-up script. The engine runs it once its servers exist, then calls
# OnStartup; OnShutdown runs before the servers go. The framework calls OnMapInput when its
# input server opens and OnGraphicsStartup / OnGraphicsShutdown around its graphics server.

# Content assigns: where each kind of content lies, relative to the project folder "proj:"
# (the program's folder unless "-projdir" names another). The exported content lies in
# "export", the hand-written data in "data". A host that set an assign before running this
# script (a test or tool pointing at its own folder) keeps it.
proc ContentAssign {name path} {
    if {[/sys/servers/file2.getassign $name] eq "<unknown_assign>"} {
        /sys/servers/file2.setassign $name $path
    }
}
ContentAssign export   proj:export/
ContentAssign data     proj:data/
ContentAssign scripts  export:scripts/
ContentAssign tables   export:tables/
ContentAssign movies   export:movies/
ContentAssign gfxlib   export:gfxlib/
ContentAssign physics  export:physics/
ContentAssign textures export:textures/
ContentAssign shaders  export:shaders/
ContentAssign meshes   export:meshes/

source scripts:gui.tcl

proc OnStartup {} {
    # frame sequences are captured at 25 frames a second
    /sys/servers/capture.setframetime 0.04
}

proc OnShutdown {} {
    # a frame sequence still running is closed while its server exists
    if {[/sys/servers/capture.iscapturing]} {
        /sys/servers/capture.stop
    }
}

# The engine's input bindings: the mouse wheel scrolls the GUI's lists and text views, F12
# saves a screenshot, I opens and shuts the inventory bar, the mouse turns the examined item. The console runs any script command, so the shipped game binds no key
# to it; a developer maps one from a script of their own.
proc OnMapInput {} {
    set input /sys/servers/input
    $input.beginmap
    $input.map relmouse0:+zbtn.down ScrollUp
    $input.map relmouse0:-zbtn.down ScrollDown
    $input.map keyb0:f12.down script:/sys/servers/capture.savescreenshot
    $input.map keyb0:i.down i
    # the examine window: the left button held turns the item, the right one held moves it
    # nearer or further, the middle one puts it back; the mouse's movement drives both
    $input.map relmouse0:btn0.pressed lmbPressed
    $input.map relmouse0:btn1.pressed rmbPressed
    $input.map relmouse0:btn2.down vwrReset
    $input.map relmouse0:+x vwrRight
    $input.map relmouse0:-x vwrLeft
    $input.map relmouse0:+y vwrDown
    $input.map relmouse0:-y vwrUp
    $input.endmap
}

proc OnGraphicsStartup {} {
    # the sample's render path; a render path named by the user profile replaces it
    /sys/servers/scene.setrenderpathfilename shaders:renderpath.xml
}

proc OnGraphicsShutdown {} {
    # nothing to undo: the graphics server releases what it made
}

proc OnGuiServerOpen {} {
    GuiOpen
}

proc OnGuiServerClose {} {
    GuiClose
}

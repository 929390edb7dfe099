# The settings screens and the credits: the options of the main menu ("gui/options") and the
# screen after the story's end ("gui/endscreen"), the options and the credits over the paused
# game ("gui/ingameoptions", "gui/credits"), built from the parts in uiparts.tcl and
# optionsparts.tcl; the credits' text is creditlines.tcl, which the credits movie rolls too.
# Included by the sample's CMakeLists.txt.
foreach(name optionsparts.tcl options.z2 endscreen.z2 ingameoptions.z2 creditlines.tcl credits.z2)
  brinholt_sample_copy(gfxlib/gui/${name} gfxlib/gui/${name})
endforeach()

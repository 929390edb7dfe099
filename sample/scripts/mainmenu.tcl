# The sample's main menu. Its screen is the framework window "gui/mainmenu" (the object script
# gfxlib:gui/mainmenu.z2): the four text buttons "New game", "Continue", "Options" and "Quit",
# and the music volume slider. The menu state acts on the buttons' events; the slider's moves
# come here.

# the music's volume from the menu's slider, 0 (silent) to 1 (full)
proc MainMenuSetVolume {volume} {
    /sys/servers/audio.setmastervolume Music $volume
}

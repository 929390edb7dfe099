# The sample's main-menu screen: a window over the whole screen whose form layout stacks four
# text buttons in the middle. The buttons have no commands yet: what they start belongs to the
# game's application states.
#
# Script rules can name the four straight edges only, so a button is centred by placing its
# left and right edges at fixed fractions of the form.

# the names of the buttons, their texts, from top to bottom
set guiMainMenuButtons {
    NewGame  {New game}
    Continue Continue
    Options  Options
    Quit     Quit
}

proc GuiMainMenuButton {form name text} {
    set skin [/sys/servers/gui.getskin]
    set b [new zguitextbutton $form/$name]
    $b.setdefaultbrush button_n
    $b.setpressedbrush button_p
    $b.sethighlightbrush button_h
    $b.setdisabledbrush button_d
    $b.setfont GuiDefault
    $b.settext $text
    eval $b.setcolor [$skin.getbuttontextcolor]
    $form.attachpos $b left 0.375
    $form.attachpos $b right 0.625
    return $b
}

# builds the menu under the current root window as "MainMenu" and shows it
proc GuiMainMenu {} {
    global guiMainMenuButtons
    set menu [new zguiwindow /res/gui/[/sys/servers/gui.getrootwindow]/MainMenu]
    $menu.setdefaultbrush window
    $menu.setrect 0 1 0 1
    set form [new zguiformlayout $menu/Layout]
    # the first button 0.45 down, each further one 0.02 below the one before, all 0.05 high
    set above {}
    set bottom 0.50
    foreach {name text} $guiMainMenuButtons {
        set b [GuiMainMenuButton $form $name $text]
        if {$above eq {}} {
            $form.attachpos $b top 0.45
        } else {
            $form.attachwidget $b top $above 0.02
        }
        $form.attachpos $b bottom $bottom
        set above $b
        set bottom [expr {$bottom + 0.07}]
    }
    # the form is shown already: its rectangle lays the buttons out
    $form.setrect 0 1 0 1
    $menu.show
    return $menu
}

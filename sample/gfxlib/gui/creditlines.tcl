# The credits: the title and the lines under it, in the order they are read. The credits over
# the paused game (credits.z2) show them; tools/moviegen rolls them in the main menu's credits
# movie ("movies:credit.avi"), reading this file with its own interpreter: keep it to plain "set"
# commands.
set creditsTitle "Brinholt"
set creditsLines {
    "A game by Larkspan Interactive"
    "The Keeper's Cottage: the sample world"
    "Thanks for playing"
}

-- The chapter's music: a sound object in each of the chapter's levels plays the looping
-- "chapter_theme" on the music channel ("SoundSubsystem" 'Music'). It starts with the level,
-- starts anew after a load or a change of location, takes the music volume of the options and
-- falls silent while the music is off; while it plays, the options' music slider lets the player
-- hear it instead of the menu's example. A script stops and starts it by its name
-- ("StopSoundObject" / "StartSoundObject"); its "Active" goes into the save.
INSERT INTO _Instance_SoundObject VALUES (X'7A51C0DE3E6B4C1F9A2D5B8E01C4A701', 'cottage_music', 'cottage', 'CottageMusic',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F', '', 'chapter_theme', 1, 'Music', 1);
INSERT INTO _Instance_SoundObject VALUES (X'7A51C0DE3E6B4C1F9A2D5B8E01C4A702', 'garden_music', 'garden', 'GardenMusic',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F', '', 'chapter_theme', 1, 'Music', 1);

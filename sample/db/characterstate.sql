-- The light the player character carries, kept in his row through saving and loading
-- ("LightAttachment": the light's graphics resource, "+Light+" and the hard point, empty while
-- he carries none). Without the column the lamp has nowhere to note itself and a loaded game
-- finds Tobin empty-handed; with it the lamp hangs itself on him again when the level starts.
ALTER TABLE _Instance_PC ADD COLUMN "LightAttachment" TEXT DEFAULT '';

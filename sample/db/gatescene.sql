-- The garden gate's cut-scene as a whole, built into the world database after the other files:
-- the camera comes down the path (cutscenecameras.sql), Mara is heard from the cottage, and the
-- picture fades out and back in to normal play.
--
-- Mara lives in the cottage and is not loaded in the garden, so she takes no part in the scene:
-- she is an off voice, a narrator line spoken with her voice ("mara_says") that names her as its
-- speaker. A speaker who is not on stage speaks in the off voice's usual colour.
INSERT INTO _Template_Offtext VALUES ('gateOpensMara', 'Mara (from the cottage): Is that the old gate I hear? Mind the hinges, Tobin!',
    'mara_says', '1.5', 5, '');

-- The scene on the clock "globalCutscene": at once Tobin alone takes part, dust puffs from the
-- swinging gate (tables:effects.xml), the gate's camera takes the view and he turns to the gate; at 3 seconds, once the creak of the gate and his
-- thought on the open gate (below) have been read, Mara calls out; at 5 seconds the picture
-- darkens for 0.8 seconds, and the scene ends at 6, black. When it ends ("executeafter") the game camera has the view again and the picture
-- brightens over a second.
UPDATE _Scripts_Statements SET StatementContent =
    'AddToCutscene entities=Tobin;PlayVisualEffect effect=dust_puff target=GardenGate fixedPosition=true;SetCutsceneCamera camera=GateCamera cameraTarget=GardenGate;DoTurnTo who=Tobin target=GardenGate track=1;CutsceneWaitForTimer time=3;PrintOffText id=gateOpensMara npcName=Mara track=1;CutsceneWaitForTimer time=5;DoFadeOut fadeOutTime=0.8 track=1;CutsceneWaitForTimer time=6;DoFadeIn fadeInTime=1 executeafter=true'
    WHERE StatementGUID = X'8E0100000000000000000000000EA011';

-- The quest's close (world.sql) has Tobin think aloud as the gate stands open: a narrator line of
-- his own (it named a remark that no entity has, and so said nothing).
INSERT INTO _Template_Offtext VALUES ('off_gate_done', 'Open at last, after all these years. The path beyond runs down towards the sea.',
    '', '0.0', 1, '');
UPDATE _Story_TaskCloseActions SET ActionContent = 'PrintToJournal id=journal_gate_done;PrintOffText id=off_gate_done'
    WHERE ActionContent = 'PrintToJournal id=journal_gate_done;PrintToOff id=off_gate_done offCategory=Thoughts';

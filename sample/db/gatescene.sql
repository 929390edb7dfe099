-- The garden gate's cut-scene as a whole, built into the world database after the other files:
-- the camera comes down the path (cutscenecameras.sql), Mara is heard from the cottage, and the
-- picture fades out and back in to normal play.
--
-- Mara lives in the cottage and is not loaded in the garden, so she takes no part in the scene:
-- she is an off voice, a narrator line spoken with her voice ("mara_says") that names her as its
-- speaker. A speaker who is not on stage speaks in the off voice's usual colour.
INSERT INTO _Template_Offtext VALUES ('gateOpensMara', 'Mara (from the cottage): Is that the old gate I hear? Mind the hinges, Tobin!',
    'mara_says', '1.5', 5, '');

-- The scene on the clock "globalCutscene", timed so that every line stays up as the off-voice
-- window keeps it (at least its reading time, UI::VekOffUI::ReadingSeconds) before the next one
-- takes its place; tests/code/managers/samplescripts_test.cc measures these times by that rule. At once Tobin alone takes part, dust puffs from the swinging gate
-- (tables:effects.xml), the gate's camera takes the view and he turns to the gate, while the
-- combination's line ("The oiled key turns, ...", 46 letters: five seconds) is read; at 5.5
-- seconds Tobin thinks aloud on the open gate (below; 79 letters: 6.8 seconds); at 12.5 seconds
-- Mara calls out (77 letters; her voice comes a second and a half after her line: 8.1 seconds in
-- all); at 21 seconds the picture darkens for 0.8 seconds, and the scene ends at 22, black. When it
-- ends ("executeafter") the game camera has the view again and the picture brightens over a
-- second.
UPDATE _Scripts_Statements SET StatementContent =
    'AddToCutscene entities=Tobin;PlayVisualEffect effect=dust_puff target=GardenGate fixedPosition=true;SetCutsceneCamera camera=GateCamera cameraTarget=GardenGate;DoTurnTo who=Tobin target=GardenGate track=1;CutsceneWaitForTimer time=5.5;PrintOffText id=off_gate_done track=1;CutsceneWaitForTimer time=12.5;PrintOffText id=gateOpensMara npcName=Mara track=1;CutsceneWaitForTimer time=21;DoFadeOut fadeOutTime=0.8 track=1;CutsceneWaitForTimer time=22;DoFadeIn fadeInTime=1 executeafter=true'
    WHERE StatementGUID = X'8E0100000000000000000000000EA011';

-- Tobin's thought on the open gate: a narrator line of his own, which the scene shows once the
-- combination's line has been read. The quest's close (world.sql) only writes the journal: it
-- comes as the gate swings open, while that line still stands.
INSERT INTO _Template_Offtext VALUES ('off_gate_done', 'Open at last, after all these years. The path beyond runs down towards the sea.',
    '', '0.0', 1, '');
UPDATE _Story_TaskCloseActions SET ActionContent = 'PrintToJournal id=journal_gate_done'
    WHERE ActionContent = 'PrintToJournal id=journal_gate_done;PrintToOff id=off_gate_done offCategory=Thoughts';

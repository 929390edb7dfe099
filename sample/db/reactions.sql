-- The world reacts to the player: the doors that lead out of a location ("ClickExit").
--
-- The door between the cottage and the garden, once on each side: a click on it walks Tobin to
-- within "PickingRange" of the door's foot, the screen darkens, and the other location loads
-- with him at its entry ("TargetLevel", "TargetEntry"; the entries are the rows of
-- "_Instance_Entry"). "Active": the door takes clicks; "Cursor" the cursor shown over it. The
-- rows stand on the floor at the doorway, the body the mouse finds ("Physics") a metre up. The
-- cottage's room draws its door; the garden shows the cottage's east wall with the door in it
-- ("garden/cottagedoor", scenery west of the doorstep).
INSERT INTO _Categories VALUES ('ClickExit', 0, 0, '', '_Instance_ClickExit');
CREATE TABLE '_Instance_ClickExit' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"_Layers" TEXT,"TargetLevel" TEXT,"TargetEntry" TEXT,"PickingRange" REAL,"Active" INTEGER,"LocationBlendingScript" TEXT,"Cursor" TEXT);
-- the cottage's door in the east wall (x = 4, z 1 .. 2) out to the garden's doorstep
INSERT INTO _Instance_ClickExit VALUES (X'3C1D5E7F90A1B2C3D4E5F60718293A01', 'cottage_garden_door', 'cottage', 'CottageDoor', '', 'exits/door',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000009A997940000000000000C03F0000803F', '',
    'garden', 'cottage_door', 1.2, 1, '', 'Exit');
-- the same door seen from the garden, west of the doorstep, back into the cottage
INSERT INTO _Instance_ClickExit VALUES (X'3C1D5E7F90A1B2C3D4E5F60718293A02', 'garden_cottage_door', 'garden', 'GardenDoor', '', 'exits/door',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000666686C0000000009A9919BF0000803F', '',
    'cottage', 'garden_door', 1.2, 1, '', 'Exit');
-- Space lights the doors ("ShowHotspot"; a door that showed none never glowed): a body the level
-- draws, whose row stands at the doorway's foot, glows a metre up ("HotspotOffset"), before the
-- door's middle.
ALTER TABLE _Instance_ClickExit ADD COLUMN "ShowHotspot" INTEGER;
ALTER TABLE _Instance_ClickExit ADD COLUMN "HotspotOffset" BLOB;
UPDATE _Instance_ClickExit SET ShowHotspot = 1, HotspotOffset = X'000000000000803F00000000';
INSERT INTO _Instance__Environment VALUES (X'1B7F3C8D6E2F5A4BAC9D8E7F6A5B4C21', 'garden_cottage_wall', 'garden', 'garden/cottagedoor', '',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000666686C0000000009A9919BF0000803F', 'garden_cottage_wall', '', '');

-- Area triggers ("Trigger"): a volume that runs story actions when somebody who passes its
-- "EntityFilter" enters it ("EnterActions"), stays in it ("InsideActions") or leaves it
-- ("LeaveActions"); its size is the scale of its "Transform", centred on its position. The
-- garden path's last stretch before the gate: Tobin walking down it rings the cottage bell
-- ("RingBell"), once in a game, as the trigger then switches itself off ("OneWayTrigger"; the
-- switch "TriggerActive" is saved with the game).
INSERT INTO _Categories VALUES ('Trigger', 0, 0, '', '_Instance_Trigger');
CREATE TABLE '_Instance_Trigger' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Transform" BLOB,"_Layers" TEXT,"TriggerActive" INTEGER,"OneWayTrigger" INTEGER,"Shape" TEXT,"EntityFilter" TEXT,"EnterActions" TEXT,"InsideActions" TEXT,"LeaveActions" TEXT);
INSERT INTO _Instance_Trigger VALUES (X'3C1D5E7F90A1B2C3D4E5F60718293A11', 'garden_path_bell', 'garden', 'PathBell',
    X'3333B33F000000000000000000000000000000000000004000000000000000000000000000000000CDCC4C3F000000000000000000000000CDCC2C400000803F', '',
    1, 1, 'box', 'IsEntity entity=Tobin', 'RunActionScript script=RingBell', '', '');

-- Timed triggers ("TimedTrigger"): area triggers that switch themselves on and off ("TimerOn";
-- "FirstIntervallTime", then "TriggerOnTime" and "TriggerOffTime" seconds, on first when
-- "OnStartActive"). The lighthouse's beam sweeps over the whole garden for two seconds in every
-- ten, and whoever it catches there is noted on the console.
INSERT INTO _Categories VALUES ('TimedTrigger', 0, 0, '', '_Instance_TimedTrigger');
CREATE TABLE '_Instance_TimedTrigger' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Transform" BLOB,"_Layers" TEXT,"TriggerActive" INTEGER,"OneWayTrigger" INTEGER,"Shape" TEXT,"EntityFilter" TEXT,"EnterActions" TEXT,"InsideActions" TEXT,"LeaveActions" TEXT,"TimerOn" INTEGER,"OnStartActive" INTEGER,"FirstIntervallTime" REAL,"TriggerOnTime" REAL,"TriggerOffTime" REAL);
INSERT INTO _Instance_TimedTrigger VALUES (X'3C1D5E7F90A1B2C3D4E5F60718293A12', 'garden_lighthouse_beam', 'garden', 'LighthouseBeam',
    X'0000004100000000000000000000000000000000000080400000000000000000000000000000000000000041000000000000000000000000000000000000803F', '',
    1, 0, 'box', 'IsEntity entity=Tobin', 'PrintConsole msg="The lighthouse beam sweeps over the garden."', '', '',
    1, 0, 8.0, 2.0, 8.0);

-- Labyrinth triggers ("LabyrinthTrigger"): spots a click sends Tobin to; once he stands within
-- "EnterRadius" their "OnEnterScript" runs (behind a fade to black with "UseBlending"). The
-- stepping stones across the lawn north of the path answer in order: only the first takes clicks
-- at first ("TriggerActive"), and reaching each wakes the next; the last is counted in
-- "StonesCrossed". Each has a flat body for the mouse ("garden/steppingstone") and is drawn by it;
-- Space lights the one that takes clicks ("ShowHotspot").
INSERT INTO _Categories VALUES ('LabyrinthTrigger', 0, 0, '', '_Instance_LabyrinthTrigger');
CREATE TABLE '_Instance_LabyrinthTrigger' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"_Layers" TEXT,"TriggerActive" INTEGER,"EnterRadius" REAL,"OnEnterScript" TEXT,"UseBlending" INTEGER,"ShowHotspot" INTEGER);
INSERT INTO _Instance_LabyrinthTrigger VALUES (X'3C1D5E7F90A1B2C3D4E5F60718293A21', 'garden_stone_1', 'garden', 'Stone1', 'garden/steppingstone', 'garden/steppingstone',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000009A9999BF00000000666626C00000803F', '', 1, 2.2, 'StoneReached1', 0, 1);
INSERT INTO _Instance_LabyrinthTrigger VALUES (X'3C1D5E7F90A1B2C3D4E5F60718293A22', 'garden_stone_2', 'garden', 'Stone2', 'garden/steppingstone', 'garden/steppingstone',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000CDCCCC3E000000009A9939C00000803F', '', 0, 2.2, 'StoneReached2', 0, 1);
INSERT INTO _Instance_LabyrinthTrigger VALUES (X'3C1D5E7F90A1B2C3D4E5F60718293A23', 'garden_stone_3', 'garden', 'Stone3', 'garden/steppingstone', 'garden/steppingstone',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000004000000000666626C00000803F', '', 0, 2.2, 'StoneReached3', 0, 1);
INSERT INTO _Scripts_ActionScripts VALUES ('StoneReached1', X'8E010000000000000000000000094A11', X'8E010000000000000000000000094A10');
INSERT INTO _Scripts_Statements VALUES (X'8E010000000000000000000000094A10', X'8E010000000000000000000000094A11',
    'SetTriggerActive trigger=Stone2 status=true', 'Action');
INSERT INTO _Scripts_ActionScripts VALUES ('StoneReached2', X'8E010000000000000000000000094A21', X'8E010000000000000000000000094A20');
INSERT INTO _Scripts_Statements VALUES (X'8E010000000000000000000000094A20', X'8E010000000000000000000000094A21',
    'SetTriggerActive trigger=Stone3 status=true', 'Action');
INSERT INTO _Scripts_ActionScripts VALUES ('StoneReached3', X'8E010000000000000000000000094A31', X'8E010000000000000000000000094A30');
INSERT INTO _Scripts_Statements VALUES (X'8E010000000000000000000000094A30', X'8E010000000000000000000000094A31',
    'AddToCounter value=1 counter=StonesCrossed', 'Action');

-- The garden's doorstep, where Tobin comes out of the cottage and where a game that starts in the
-- garden finds him, half a metre into the garden: the walkable ground ends at x = -3.9, and a man
-- standing on its very edge could not be sent walking.
UPDATE _Instance_Entry SET Transform = X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000009A9959C0000000009A9919BF0000803F' WHERE Id = 'garden_cottage_door';
UPDATE _Instance_PC SET Transform = X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000009A9959C0000000009A9919BF0000803F' WHERE Id = 'tobin_garden';

-- The lights name themselves after the last piece of their "_ID" (pieces separated by "|"): at
-- the first start of a game a light whose name begins with "first_" is on and any other off;
-- "FirstRun" records that this was done, so that a loaded game keeps its lights as saved. The
-- sample's lights are all on from the start.
ALTER TABLE _Instance_Light ADD COLUMN "_ID" TEXT;
ALTER TABLE _Instance_Light ADD COLUMN "FirstRun" INTEGER;
UPDATE _Instance_Light SET _ID = 'cottage|first_daylight', FirstRun = 0 WHERE Id = 'cottage_daylight';
UPDATE _Instance_Light SET _ID = 'cottage|first_lamp', FirstRun = 0 WHERE Id = 'cottage_lamp';
UPDATE _Instance_Light SET _ID = 'garden|first_sun', FirstRun = 0 WHERE Id = 'garden_sun';

-- Sound objects ("SoundObject"): an emitter at its "Transform" that plays its cue ("CueName")
-- again and again while it is "Active" and the channel of its "SoundSubsystem" is on. The sea
-- east of the garden is "Atmo", which plays on the music channel: it falls silent when the
-- player turns the music off.
INSERT INTO _Categories VALUES ('SoundObject', 0, 0, '', '_Instance_SoundObject');
CREATE TABLE '_Instance_SoundObject' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Transform" BLOB,"_Layers" TEXT,"CueName" TEXT,"AmbientSound" INTEGER,"SoundSubsystem" TEXT,"Active" INTEGER);
INSERT INTO _Instance_SoundObject VALUES (X'3C1D5E7F90A1B2C3D4E5F60718293A31', 'garden_sea', 'garden', 'Sea',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000A04100000000000000000000803F', '', 'sea_loop', 1, 'Atmo', 1);

-- The garden camera's first stretch, by the door: the cottage's east wall runs north-south just
-- west of the doorstep, so a camera that kept to Tobin's west looked along the wall from half a
-- metre off, and the wall filled the right of the picture. The camera stands two metres east of
-- him instead, at the height of the path's middle, and looks past him to the south-east, so that
-- the wall stays a strip at the picture's edge however he turns on the doorstep.
UPDATE _Instance_CameraMarker SET CameraOffset = X'00000040CDCC0C40333333C0', FocusOffset = X'9A99993FCDCCCCBE00002040'
    WHERE Id = 'garden_path_door';

-- The animation markers and animation scripts of "The Keeper's Cottage", built into the world
-- database after world.sql. Blobs as there: little-endian 32-bit floats, a matrix44 in row
-- order with the position in the last row.

-- The attributes these rows hold, for readers of the database that do not define them.
INSERT INTO _Attributes VALUES ('StartMarkerName', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('StopMarkerName', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('AnimName', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('AnimScriptID', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('ScriptState', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('Animation', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('HotSpot', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('HotSpotFrames', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('HotSpotDataID', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('Loops', 'int', 0, 1);
INSERT INTO _Attributes VALUES ('Sequence', 'bool', 0, 1);
INSERT INTO _Attributes VALUES ('MSE_BaseBlending', 'bool', 0, 1);
INSERT INTO _Attributes VALUES ('NextScriptState', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('PivotInterpolation', 'bool', 0, 1);
INSERT INTO _Attributes VALUES ('AnimationFadeIn', 'float', 0, 1);

-- Animation markers: a place where a being plays an animation ("AnimName", a name of
-- tables:anims.xml), walking first to the position marker named by "StartMarkerName" and left
-- at the one named by "StopMarkerName". "DoAnimSet who=... marker=<Name>" plays one.
INSERT INTO _Categories VALUES ('AnimationsMarker', 0, 0, '', '_Instance_AnimationsMarker');
INSERT INTO _Categories VALUES ('PositionMarker', 0, 0, '', '_Instance_PositionMarker');
CREATE TABLE '_Instance_AnimationsMarker' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Transform" BLOB,"StartMarkerName" TEXT,"StopMarkerName" TEXT,"AnimName" TEXT,"_Layers" TEXT);
CREATE TABLE '_Instance_PositionMarker' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Transform" BLOB,"_Layers" TEXT);
-- The flower bed of the garden (x -4 .. -1, z 0 .. 3): Tobin kneels at its east border, at
-- (-0.5, 0, 1.5) facing west into the bed, where the rusty key lies hidden, picks it up
-- ("Aufheben") and stands up where he knelt.
INSERT INTO _Instance_AnimationsMarker VALUES (X'6A1C2E3F4B5D6E7F8091A2B3C4D5E601', 'flowerbed_kneel', 'garden', 'FlowerBedKneel',
    X'0000000000000000000080BF00000000000000000000803F00000000000000000000803F0000000000000000000000000000C0BF000000000000C03F0000803F',
    'FlowerBedKneelStart', 'FlowerBedKneelStop', 'Aufheben', '');
INSERT INTO _Instance_PositionMarker VALUES (X'6A1C2E3F4B5D6E7F8091A2B3C4D5E611', 'flowerbed_kneel_start', 'garden', 'FlowerBedKneelStart',
    X'0000000000000000000080BF00000000000000000000803F00000000000000000000803F000000000000000000000000000000BF000000000000C03F0000803F', '');
INSERT INTO _Instance_PositionMarker VALUES (X'6A1C2E3F4B5D6E7F8091A2B3C4D5E612', 'flowerbed_kneel_stop', 'garden', 'FlowerBedKneelStop',
    X'0000000000000000000080BF00000000000000000000803F00000000000000000000803F000000000000000000000000000000BF000000000000C03F0000803F', '');

-- The animation scripts: per "AnimScriptID" its states ("ScriptState"), each playing
-- "Animation" "Loops" times, faded in over "AnimationFadeIn" seconds (0: the animation's own),
-- then, with "Sequence", going on to "NextScriptState". Hot spots ("HotSpot", their frames at
-- 25 a second in "HotSpotFrames" and the hot-spot data they fire in "HotSpotDataID") are lists
-- joined by ";". "DoAnimSetEx who=... id=<AnimScriptID> state=<ScriptState>" plays a script
-- from a state. Tobin's search of the flower bed: kneeling down to pick the key up, twice, the
-- key in his hand two seconds into each pick-up (frame 50), then standing idle again.
CREATE TABLE '_Template_AnimScriptList' ( "AnimScriptID" TEXT,"ScriptState" TEXT,"Animation" TEXT,"HotSpot" TEXT,"HotSpotFrames" TEXT,"HotSpotDataID" TEXT,"Loops" INTEGER,"Sequence" INTEGER,"MSE_BaseBlending" INTEGER,"NextScriptState" TEXT,"PivotInterpolation" INTEGER,"AnimationFadeIn" REAL);
INSERT INTO _Template_AnimScriptList VALUES ('KneelAtFlowerBed', 'Kneel', 'Aufheben', 'KeyInHand', '50', 'RustyKeyInHand', 2, 1, 0, 'StandUp', 0, 0.2);
INSERT INTO _Template_AnimScriptList VALUES ('KneelAtFlowerBed', 'StandUp', 'Idle', '', '', '', 1, 0, 0, '', 0, 0.0);

-- Tobin's search of the flower bed as a behaviour script: he plays what its marker prepares.
INSERT INTO _Scripts_ActionScripts VALUES ('TobinSearchesFlowerBed', X'8E01000000000000000000000000A031', X'8E01000000000000000000000000A030');
INSERT INTO _Scripts_Statements VALUES (X'8E01000000000000000000000000A030', X'8E01000000000000000000000000A031',
    'DoAnimSet who=Tobin marker=FlowerBedKneel', 'Action');

-- The attributes of the hot-spot data, for readers of the database that do not define them.
INSERT INTO _Attributes VALUES ('HotSpotActions', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('HardPoint', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('Plug', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('Unplug', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('Item', 'string', 0, 1);

-- Hot-spot data: what reaching a hot spot of an animation script does: the story actions of
-- "HotSpotActions" run on the being, and the items of "Item" are plugged into ("Plug") or
-- unplugged from ("Unplug") its hard points ("HardPoint", a joint of the rig); all lists joined by
-- ";", one plug, unplug and item part per hard point. At the flower bed the rusty key comes into
-- Tobin's right hand.
CREATE TABLE '_Template_HotSpotDataTable' ( "HotSpotDataID" TEXT,"HotSpotActions" TEXT,"HardPoint" TEXT,"Plug" TEXT,"Unplug" TEXT,"Item" TEXT);
INSERT INTO _Template_HotSpotDataTable VALUES ('RustyKeyInHand', '', 'forearm_r', 'yes', 'no', 'Rusty Key');

-- Waypoints: points of a path that "PerformFollowPath path=<WaypointPathName>" walks a being along,
-- in the order of their rows. Mara's round of the garden: from the flower bed's east side past the
-- gate's side of the path and back towards the house.
INSERT INTO _Attributes VALUES ('WaypointPathName', 'string', 0, 1);
INSERT INTO _Categories VALUES ('Waypoint', 0, 0, '', '_Instance_Waypoint');
CREATE TABLE '_Instance_Waypoint' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Transform" BLOB,"WaypointPathName" TEXT,"_Layers" TEXT);
INSERT INTO _Instance_Waypoint VALUES (X'6A1C2E3F4B5D6E7F8091A2B3C4D5E714', 'mara_round_0', 'garden', 'MaraRound0',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000404000000000000080400000803F', 'MaraRound', '');
INSERT INTO _Instance_Waypoint VALUES (X'6A1C2E3F4B5D6E7F8091A2B3C4D5E715', 'mara_round_1', 'garden', 'MaraRound1',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000000020C000000000000090400000803F', 'MaraRound', '');
INSERT INTO _Instance_Waypoint VALUES (X'6A1C2E3F4B5D6E7F8091A2B3C4D5E716', 'mara_round_2', 'garden', 'MaraRound2',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000003F000000000000E0400000803F', 'MaraRound', '');

-- The people's movement attributes (their columns are in world.sql), for readers of the
-- database that do not define them.
INSERT INTO _Attributes VALUES ('WalkSpeed', 'float', 1, 1);
INSERT INTO _Attributes VALUES ('RunSpeed', 'float', 1, 1);
INSERT INTO _Attributes VALUES ('Running', 'bool', 1, 1);

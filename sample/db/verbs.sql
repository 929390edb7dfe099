-- What the player can do with the things of "The Keeper's Cottage": look at them, talk, take,
-- combine, examine, the glowing hotspots (Space) and the scripts designers bind to the verbs.
-- Built into the world database after journal.sql.

-- The attributes these rows hold that the program reads only where the world defines them.
INSERT INTO _Attributes VALUES ('TalkingRange', 'float', 1, 1);
INSERT INTO _Attributes VALUES ('Delta1', 'vector3', 1, 1);
INSERT INTO _Attributes VALUES ('Delta2', 'vector3', 1, 1);
INSERT INTO _Attributes VALUES ('Delta3', 'vector3', 1, 1);

-- The items: what Tobin says on looking at them ("LookAtText": an item without one offers no
-- "Look"), how near he walks to look ("PickingRange", else 3 m), and that they may glow.
ALTER TABLE _Instance_Item ADD COLUMN "LookAtText" TEXT;
ALTER TABLE _Instance_Item ADD COLUMN "PickingRange" REAL;
ALTER TABLE _Instance_Item ADD COLUMN "ShowHotspot" INTEGER;
UPDATE _Instance_Item SET LookAtText = 'An oil can.', PickingRange = 1.0, ShowHotspot = 1 WHERE Id = 'oil_can';
UPDATE _Instance_Item SET LookAtText = 'A rusty key.', ShowHotspot = 1 WHERE Id = 'rusty_key';
UPDATE _Instance_Item SET LookAtText = 'An oiled key.', ShowHotspot = 1 WHERE Id = 'oiled_key';
UPDATE _Instance_Item SET LookAtText = 'A letter.', ShowHotspot = 1 WHERE Id = 'letter';
INSERT INTO _Template_LookAtTexts_Item VALUES ('rustyKeyLook', 'A rusty key. It will not turn like this.', 1, 'mara_says',
    '0.0', 'Rust in every notch.', 'mara_says', '0.0', '', '', '', 'Rusty Key');
UPDATE _Instance_Item SET LookAtTextId = 'rustyKeyLook' WHERE Id = 'rusty_key';

-- Mara: talkable while a dialog of hers is open ("Talkable"); Tobin talks to her from in front
-- of her, 1.2 m before her face ("ActiveDelta" names "Delta2": her offset, negated, in her own
-- frame), or from the nearest floor within 1.5 m ("TalkingRange") should that point be off the
-- floor. Her hotspot glows at her hips.
ALTER TABLE _Instance_NPC ADD COLUMN "Talkable" INTEGER;
ALTER TABLE _Instance_NPC ADD COLUMN "ActiveDelta" TEXT;
ALTER TABLE _Instance_NPC ADD COLUMN "TalkingRange" REAL;
ALTER TABLE _Instance_NPC ADD COLUMN "Delta2" BLOB;
ALTER TABLE _Instance_NPC ADD COLUMN "ShowHotspot" INTEGER;
UPDATE _Instance_NPC SET Talkable = 1, ActiveDelta = 'Delta2', TalkingRange = 1.5,
    Delta2 = X'00000000000000009A99993F', ShowHotspot = 1 WHERE Id = 'mara';

-- The safe's hotspot glows (its camera trigger and minigame stay its own) and Tobin remarks on it.
ALTER TABLE _Instance_Safe ADD COLUMN "LookAtText" TEXT;
UPDATE _Instance_Safe SET LookAtText = 'A wall safe with six number wheels.' WHERE Id = 'tresor';
-- The gate: looked at; its hotspot stays dark until the key is oiled (its "ShowHotspot").
ALTER TABLE _Instance_Gate ADD COLUMN "LookAtText" TEXT;
UPDATE _Instance_Gate SET LookAtText = 'The garden gate, rusted shut.' WHERE Id = 'garden_gate';

-- Things only looked at ("LookAtItem"): the shelf on the cottage's north wall, whose look is a
-- close-up: the camera moves to the set-up "cottage_shelf_view" in front of it (its
-- "CloseUpMarker") and looks at it; a click on empty space ends the close-up. The shelf is drawn
-- by the room; its row gives it only the box the mouse finds.
INSERT INTO _Categories VALUES ('LookAtItem', 0, 0, '', '_Instance_LookAtItem');
CREATE TABLE '_Instance_LookAtItem' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"_Layers" TEXT,"LookAtTextId" TEXT,"LookAtText" TEXT,"TooltipText" TEXT,"CloseUpMarker" TEXT,"CloseUpEnterActions" TEXT,"CloseUpLeaveActions" TEXT,"ShowHotspot" INTEGER,"Active" INTEGER);
INSERT INTO _Instance_LookAtItem VALUES (X'9B1C0D2E3F405162738495A6B7C8D901', 'cottage_shelf', 'cottage', 'Shelf', '', 'cottage/shelf',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000666646C06666A63F666666C00000803F', '',
    'shelfLook', 'Jars on a shelf.', '', 'cottage_shelf_view', '', '', 1, 1);
CREATE TABLE '_Template_LookAtTexts_LookAtItem' ( "Id" TEXT PRIMARY KEY ON CONFLICT REPLACE,"LookAtText" TEXT,"SpeechOn" INTEGER,"SoundID" TEXT,"SoundDelay" TEXT,"TooltipText" TEXT);
INSERT INTO _Template_LookAtTexts_LookAtItem VALUES ('shelfLook', 'Jars of nails and screws, all rusty.', 1, 'mara_says', '0.0', 'Shelf');
-- the shelf's close-up: a set-up a little below the shelf and 1.4 m in front of it, narrow
INSERT INTO _Instance_CameraMarker VALUES (X'7BE691F4D5962720536405E6D1C2B306', 'cottage_shelf_view', 'cottage', 'cottage_shelf_view',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000666646C09A99B93FCDCC0CC00000803F', '', -1, X'000000000000000000000000', X'00000000CDCC4CBE00000000', 0.0, 40.0, 'PC', '');

-- Things of the story with a state of their own ("StateObject"): the bell rope by the garden gate.
-- Looking at it pulls it: its preset "BellRope" sways it on every look (the counter
-- "RopePulls"), and its limited script rings the cottage bell ("RingBell") on the first three
-- looks only. The charges left are kept in its "LimitedScript", so a saved game remembers them.
INSERT INTO _Categories VALUES ('StateObject', 0, 0, '', '_Instance_StateObject');
CREATE TABLE '_Instance_StateObject' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"_Layers" TEXT,"LookAtTextId" TEXT,"LookAtText" TEXT,"TooltipText" TEXT,"PickingRange" REAL,"ShowHotspot" INTEGER,"Active" INTEGER,"ScriptPreset" TEXT,"ScriptOverride" TEXT,"LimitedScript" TEXT);
INSERT INTO _Instance_StateObject VALUES (X'9B1C0D2E3F405162738495A6B7C8D902', 'bell_rope', 'garden', 'BellRope', 'garden/bellrope', 'garden/bellrope',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000006666663F00000000333373400000803F', '',
    'bellRopeLook', 'A bell rope.', '', 1.2, 1, 1, 'BellRope', '', 'Look:RingBell:3;');
CREATE TABLE '_Template_LookAtTexts_StateObject' ( "Id" TEXT PRIMARY KEY ON CONFLICT REPLACE,"LookAtText" TEXT,"SpeechOn" INTEGER,"SoundID" TEXT,"SoundDelay" TEXT,"TooltipText" TEXT);
INSERT INTO _Template_LookAtTexts_StateObject VALUES ('bellRopeLook', 'A rope to the bell of the cottage.', 1, 'bell', '0.0', 'Bell Rope');

-- The designers' script presets: per preset name, the scripts bound to an action (its class
-- without "Actions::"): "CanAction" a condition that must hold, "OnAction" scripts that run.
CREATE TABLE '_VEK_Preset' ( "PresetName" TEXT,"PresetActionName" TEXT,"PresetType" TEXT,"PresetScriptName" TEXT);
INSERT INTO _VEK_Preset VALUES ('BellRope', 'Look', 'OnAction', 'RopeSways');
INSERT INTO _Scripts_ActionScripts VALUES ('RopeSways', X'8E0100000000000000000000000BE031', X'8E0100000000000000000000000BE030');
INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000BE030', X'8E0100000000000000000000000BE031',
    'AddToCounter value=1 counter=RopePulls', 'Action');

-- The characters' orders in "The Keeper's Cottage", built into the world database after the
-- other files: the people's behaviours, the anim-set objects where they play scripted
-- animations, and which of them the items are picked up at. Blobs as in world.sql.

-- The attributes these rows hold, for readers of the database that do not define them.
INSERT INTO _Attributes VALUES ('AnimSetObject', 'string', 0, 1);

-- Mara's behaviour: "MaraGreets" (world.sql) turns her to Tobin when he comes within 2. Tobin
-- has none: the player gives his orders.
ALTER TABLE _Instance_NPC ADD COLUMN "Behaviour" TEXT DEFAULT '';
UPDATE _Instance_NPC SET Behaviour = 'MaraGreets' WHERE Id = 'mara';

-- Anim-set objects: scene objects whose scene resource ("Graphics") marks where a character
-- stands when a state of the object's animation script ("AnimScriptID") begins and ends (nodes
-- "start_<state>" and "stop_<state>" below its "model"). The kitchen table at (1, 0, 2), where
-- the oil can is taken from ("pickup"), and the flower bed at the rusty key (3, 0, 5), where
-- Tobin digs ("dig").
INSERT INTO _Categories VALUES ('AnimSetObject', 0, 0, '', '_Instance_AnimSetObject');
CREATE TABLE '_Instance_AnimSetObject' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Transform" BLOB,"AnimScriptID" TEXT,"_Layers" TEXT);
INSERT INTO _Instance_AnimSetObject VALUES (X'6A1C2E3F4B5D6E7F8091A2B3C4D5E701', 'table_set', 'cottage', 'TableSet', 'cottage/tableset',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000803F00000000000000400000803F',
    'TakeFromTable', '');
INSERT INTO _Instance_AnimSetObject VALUES (X'6A1C2E3F4B5D6E7F8091A2B3C4D5E702', 'flowerbed_set', 'garden', 'FlowerBedSet', 'garden/flowerbedset',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F0000000000004040000000000000A0400000803F',
    'DigInFlowerBed', '');

-- Their animation scripts. Taking from the table: one pick-up ("Aufheben"), the item in the hand
-- at its lowest frame (hot spot "Grab", frame 25) and let go into the pocket at its end
-- ("Release", frame 36). Digging: one pick-up, the key taken at frame 25.
INSERT INTO _Template_AnimScriptList VALUES ('TakeFromTable', 'pickup', 'Aufheben', 'Grab;Release', '25;36', 'TableGrab;TableRelease', 1, 0, 0, '', 0, 0.2);
INSERT INTO _Template_AnimScriptList VALUES ('DigInFlowerBed', 'dig', 'Aufheben', 'Grab', '25', 'FlowerBedGrab', 1, 0, 0, '', 0, 0.2);
-- What the hot spots do: the oil can into the right hand and out of it again; a pick-up fills in
-- the item it takes and its own actions as it starts.
INSERT INTO _Template_HotSpotDataTable VALUES ('TableGrab', '', 'forearm_r', 'yes', 'no', 'items/oilcan');
INSERT INTO _Template_HotSpotDataTable VALUES ('TableRelease', '', 'forearm_r', 'no', 'yes', 'items/oilcan');
INSERT INTO _Template_HotSpotDataTable VALUES ('FlowerBedGrab', '', '', '', '', '');

-- The items picked up at them: the anim-set object ("AnimSetObject") and the state of its
-- script ("ScriptState") that a pick-up of the item plays.
ALTER TABLE _Instance_Item ADD COLUMN "AnimSetObject" TEXT;
ALTER TABLE _Instance_Item ADD COLUMN "ScriptState" TEXT;
UPDATE _Instance_Item SET AnimSetObject = 'TableSet', ScriptState = 'pickup' WHERE Id = 'oil_can';
UPDATE _Instance_Item SET AnimSetObject = 'FlowerBedSet', ScriptState = 'dig' WHERE Id = 'rusty_key';

-- The characters in "The Keeper's Cottage", built into the world database after the other
-- files. First their orders: the people's behaviours, the anim-set objects where they play scripted
-- animations, and which of them the items are picked up at. Blobs as in world.sql.

-- The attributes these rows hold, for readers of the database that do not define them.
INSERT INTO _Attributes VALUES ('AnimSetObject', 'string', 0, 1);

-- Mara's behaviour: "MaraGreets" (world.sql) turns her to Tobin when he comes within 2. Tobin's
-- ("LighthouseBell", bell.sql) only keeps the bell's clock: the player gives his orders.
ALTER TABLE _Instance_NPC ADD COLUMN "Behaviour" TEXT DEFAULT '';
UPDATE _Instance_NPC SET Behaviour = 'MaraGreets' WHERE Id = 'mara';

-- Anim-set objects: scene objects whose scene resource ("Graphics") marks where a character
-- stands when a state of the object's animation script ("AnimScriptID") begins and ends (nodes
-- "start_<state>" and "stop_<state>" below its "model"). The kitchen table at (1, 0, 2), where
-- the oil can is taken from ("pickup"), and the flower bed at the rusty key, where Tobin digs
-- ("dig"; flowerbed.sql places both in the drawn bed).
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

-- Then their animation states, footsteps and carried light, with the attributes these rows
-- hold.
INSERT INTO _Attributes VALUES ('AnimStates', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('Weighting', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('MoveAnimName', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('NumFramesBetweenSteps', 'int', 0, 1);
INSERT INTO _Attributes VALUES ('AlternativeIdleTimeIntervall', 'float', 1, 1);
INSERT INTO _Attributes VALUES ('AlternativeIdleIntervallVariation', 'float', 1, 1);
INSERT INTO _Attributes VALUES ('IsLight', 'bool', 0, 1);
INSERT INTO _Attributes VALUES ('CorrespondingItemId', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('LightGraphicRessource', 'string', 0, 1);

-- Weighted alternatives of animation names and states ("Id": a state, an animation, or a state,
-- "__" and an animation set, which then becomes that set's binding of the state): the player's
-- occasional idle alternative turns twice as often as it bends down; Mara talks in two ways.
CREATE TABLE '_Template_Alternative_Anim' ( "Id" TEXT,"AnimStates" TEXT,"Weighting" TEXT);
INSERT INTO _Template_Alternative_Anim VALUES ('Idle_Alternative', 'Drehen;Aufheben', '2;1');
INSERT INTO _Template_Alternative_Anim VALUES ('Sprechen__Mara', 'Sprechen;Reden', '1;1');

-- The idle alternative's timing: every 25 seconds of standing, give or take 5.
ALTER TABLE _Globals ADD COLUMN "AlternativeIdleTimeIntervall" REAL DEFAULT 25.0;
ALTER TABLE _Globals ADD COLUMN "AlternativeIdleIntervallVariation" REAL DEFAULT 5.0;

-- The movement clips whose steps sound, and the animation frames (25 a second) from one step to
-- the next: the walk a step every 0.48 s, the run every 0.32 s.
CREATE TABLE '_Template_MoveAnims' ( "Id" TEXT,"MoveAnimName" TEXT,"NumFramesBetweenSteps" INTEGER);
INSERT INTO _Template_MoveAnims VALUES ('walk', 'Gehen', 13);
INSERT INTO _Template_MoveAnims VALUES ('run', 'Laufen', 9);

-- A light the player character can carry: the storm lamp on the cottage floor by the west wall
-- at (-1, 0.28, -2.5) (its model hangs below its handle's grip: so its foot is on the floor),
-- "IsLight", lit warm yellow through "_Template_LightSetup" (its row by the lamp's "Id"): range
-- 4 metres, a flame that flickers a little.
ALTER TABLE _Instance_Item ADD COLUMN "IsLight" INTEGER DEFAULT 0;
INSERT INTO _Instance_Item ("Guid", "Id", "_Level", "Name", "Graphics", "Physics", "Transform", "EntityTriggerRadius",
    "_Layers", "Inventory", "InventoryHide", "InventoryVisibility", "Combineable", "PickUpGraphics", "MouseCursor",
    "IsLight")
  VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D11', 'cottage_lamp_item', 'cottage', 'Storm Lamp', 'items/lamp', '',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000000080BF295C8F3E000020C00000803F',
    0.0, '', 0, 0, 0, 0, 'items/lamp', 'textures:inventory_items/lamp_selected.dds', 1);
CREATE TABLE '_Template_LightSetup' ( "CorrespondingItemId" TEXT,"LightColor" BLOB,"LightIntensity" REAL,"LightRange" REAL,"LightCastShadows" INTEGER,"LightShadowIntensity" REAL,"LightFlickerEnable" INTEGER,"LightFlickerFrequency" REAL,"LightFlickerIntensity" REAL,"LightFlickerPosition" REAL,"LightGraphicRessource" TEXT);
INSERT INTO _Template_LightSetup VALUES ('cottage_lamp_item', X'0000803F6666663FCDCC0C3F0000803F', 1.5, 4.0, 0, 0.5, 1, 6.0,
    0.15, 0.1, 'items/lamp');

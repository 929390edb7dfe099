-- Carried things: what the inventory bar and the examine window show of the items.
--
-- "_Template_ItemLookUp": per item "Name" the base of its icons in the bar ("Texture_Name"; the
-- bar adds "_normal.dds", "_mouseover.dds" or "_selected.dds"), the pictures of
-- sample/textures/inventory_items.txt. An item without a row shows the stand-in
-- "textures:inventory_items/dummy". The letter's "Name" is the stock list's, "lagerliste".
CREATE TABLE '_Template_ItemLookUp' ( "Id" TEXT PRIMARY KEY ON CONFLICT REPLACE,"Name" TEXT,"Texture_Name" TEXT);
INSERT INTO _Template_ItemLookUp VALUES ('oil_can', 'Oil Can', 'textures:inventory_items/oilcan');
INSERT INTO _Template_ItemLookUp VALUES ('rusty_key', 'Rusty Key', 'textures:inventory_items/rustykey');
INSERT INTO _Template_ItemLookUp VALUES ('oiled_key', 'Oiled Key', 'textures:inventory_items/oiledkey');
INSERT INTO _Template_ItemLookUp VALUES ('letter', 'lagerliste', 'textures:inventory_items/letter');

-- The examine window's view of an item: its model ("Inventory_Graphics_Low" in the graphics
-- setting "Low", else "Inventory_Graphics_High"), how far the camera starts from it and how near
-- and far it may come ("StartZoom", "ExamineMinZoom", "ExamineMaxZoom"), the angles it starts
-- turned by ("StartRotationAngle", x and y in radians) and how far it must be turned about both
-- axes to count as explored ("ExplorationAngle", radians). The letter starts seen from above,
-- a little turned; turned far enough it is explored, and its examined remark follows.
ALTER TABLE _Instance_Item ADD COLUMN "Inventory_Graphics_Low" TEXT;
ALTER TABLE _Instance_Item ADD COLUMN "Inventory_Graphics_High" TEXT;
ALTER TABLE _Instance_Item ADD COLUMN "StartZoom" REAL;
ALTER TABLE _Instance_Item ADD COLUMN "ExamineMinZoom" REAL;
ALTER TABLE _Instance_Item ADD COLUMN "ExamineMaxZoom" REAL;
ALTER TABLE _Instance_Item ADD COLUMN "StartRotationAngle" BLOB;
ALTER TABLE _Instance_Item ADD COLUMN "ExplorationAngle" REAL;
-- (-1.0, 0.3, 0)
UPDATE _Instance_Item SET Inventory_Graphics_Low = 'items/letter', Inventory_Graphics_High = 'items/letter',
    StartZoom = 0.35, ExamineMinZoom = 0.15, ExamineMaxZoom = 1.0, StartRotationAngle = X'000080BF9A99993E00000000',
    ExplorationAngle = 0.5 WHERE Id = 'letter';
-- The letter's words ("LetterText", the world's own attribute, stored as a blob of UTF-8 text), which
-- the examine window writes beside the letter's picture.
UPDATE _Instance_Item SET LetterText = CAST('Dear Tobin, if you are reading this, Mara has trusted you with the numbers, and the cottage is yours to keep now. The garden gate sticks in the damp: keep its key oiled, and ring the bell for the boats when the light goes. With my thanks, the old keeper.' AS BLOB) WHERE Id = 'letter';

-- the oil can and the keys: the models they have in the world; the can seen from the side, the
-- keys, which lie flat and are a centimetre thick, from above and a little turned (-1.1, 0.4, 0),
-- near enough to fill half the picture: seen from the side a key is a thin line
UPDATE _Instance_Item SET Inventory_Graphics_Low = Graphics, Inventory_Graphics_High = Graphics, StartZoom = 0.6,
    ExamineMinZoom = 0.2, ExamineMaxZoom = 2.0, StartRotationAngle = X'CDCCCCBD0000000000000000',
    ExplorationAngle = 0.8 WHERE Id = 'oil_can';
UPDATE _Instance_Item SET Inventory_Graphics_Low = Graphics, Inventory_Graphics_High = Graphics, StartZoom = 0.3,
    ExamineMinZoom = 0.12, ExamineMaxZoom = 1.0, StartRotationAngle = X'CDCC8CBFCDCCCC3E00000000',
    ExplorationAngle = 0.8 WHERE Id IN ('rusty_key', 'oiled_key');

-- The oil can's full state: "Graphics_Full" is its look while "Full" (the can filled again), made
-- at the start and shown in place of the empty can's; the can starts empty.
ALTER TABLE _Instance_Item ADD COLUMN "Graphics_Full" TEXT;
ALTER TABLE _Instance_Item ADD COLUMN "Full" INTEGER;
UPDATE _Instance_Item SET Graphics_Full = 'items/oilcan', Full = 0 WHERE Id = 'oil_can';

-- Oiling the key (the combination of world.sql) empties the can: both go from the bar, and only
-- the oiled key is left of them.
UPDATE _Template_Combines SET HideItemA = 1 WHERE CombineTextId = 'oilTheKey';

-- The oil can's looks per graphics setting: "Graphics_Low" in the setting "Low" (the can without
-- its spout), "Graphics_High" in every other; the one chosen as the can comes into the level
-- becomes its "Graphics".
ALTER TABLE _Instance_Item ADD COLUMN "Graphics_Low" TEXT;
ALTER TABLE _Instance_Item ADD COLUMN "Graphics_High" TEXT;
UPDATE _Instance_Item SET Graphics_Low = 'items/oilcan_low', Graphics_High = 'items/oilcan' WHERE Id = 'oil_can';

-- Using an item on a thing in the world walks Tobin to it first, where the thing says where he
-- stands: a "Pickable" thing with an anim-set object ("AnimSetObject") and a state of its script
-- ("ScriptState") is fetched like an item before the two combine, the thing's "PickUpGraphics" in
-- his hand meanwhile. The garden gate (world.sql): its anim-set object "GateSet" stands at the
-- gate (0, 0, 3.8); Tobin walks to its marker 0.7 m in front of the lock on the garden's side,
-- facing the gate, bends to the lock with the oiled key in his right hand (hot spot "KeyIn",
-- frame 20) and lets it go as the key turns ("KeyTurned", frame 36): then the gate opens and its
-- cut-scene plays, with Tobin at the gate. The rusty key, which never turns, answers at once.
ALTER TABLE _Instance_Gate ADD COLUMN "AnimSetObject" TEXT;
ALTER TABLE _Instance_Gate ADD COLUMN "ScriptState" TEXT;
ALTER TABLE _Instance_Gate ADD COLUMN "PickUpGraphics" TEXT;
UPDATE _Instance_Gate SET AnimSetObject = 'GateSet', ScriptState = 'unlock', PickUpGraphics = 'items/key'
    WHERE Id = 'garden_gate';
INSERT INTO _Instance_AnimSetObject VALUES (X'6A1C2E3F4B5D6E7F8091A2B3C4D5E704', 'gate_set', 'garden', 'GateSet', 'garden/gateset',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000333373400000803F',
    'UnlockGate', '');
INSERT INTO _Template_AnimScriptList VALUES ('UnlockGate', 'unlock', 'Aufheben', 'KeyIn;KeyTurned', '20;36', 'GateKeyIn;GateKeyTurned', 1, 0, 0, '', 0, 0.2);
INSERT INTO _Template_HotSpotDataTable VALUES ('GateKeyIn', '', 'forearm_r', 'yes', 'no', 'items/key');
INSERT INTO _Template_HotSpotDataTable VALUES ('GateKeyTurned', '', 'forearm_r', 'no', 'yes', 'items/key');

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
-- the oil can and the keys: the models they have in the world, seen from the side
UPDATE _Instance_Item SET Inventory_Graphics_Low = Graphics, Inventory_Graphics_High = Graphics, StartZoom = 0.6,
    ExamineMinZoom = 0.2, ExamineMaxZoom = 2.0, StartRotationAngle = X'CDCCCCBD0000000000000000',
    ExplorationAngle = 0.8 WHERE Id IN ('oil_can', 'rusty_key', 'oiled_key');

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

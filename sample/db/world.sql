-- The world database of "The Keeper's Cottage", built into export:db/world.db4 by
-- tools/dbbuild. Every table stores attribute tables: one column per attribute, named
-- after it. Vectors, matrices and guids are blobs of their in-memory bytes, written here
-- as hex: little-endian 32-bit floats (1.0 = 0000803F), a vector3 12 bytes, a vector4 16,
-- a matrix44 64 in row order with the position in the last row, a guid 16.

-- The attributes the data defines beyond the program's own: one row per type text.
CREATE TABLE '_Attributes' ( "AttrName" TEXT PRIMARY KEY ON CONFLICT REPLACE,"AttrType" TEXT,"AttrReadWrite" INTEGER,"AttrDynamic" INTEGER);
INSERT INTO _Attributes VALUES ('CategoryName', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('IsVirtualCategory', 'bool', 0, 1);
INSERT INTO _Attributes VALUES ('IsSpecialCategory', 'bool', 0, 1);
INSERT INTO _Attributes VALUES ('CategoryTemplateTable', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('CategoryInstanceTable', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('TimeSourceId', 'string', 1, 1);
INSERT INTO _Attributes VALUES ('TimeSourceTime', 'float', 1, 1);
INSERT INTO _Attributes VALUES ('TimeSourceFactor', 'float', 1, 1);
INSERT INTO _Attributes VALUES ('BellRings', 'int', 1, 1);
INSERT INTO _Attributes VALUES ('GateOpen', 'bool', 1, 1);
INSERT INTO _Attributes VALUES ('LampLight', 'vector3', 0, 1);
INSERT INTO _Attributes VALUES ('SafeColour', 'vector4', 0, 1);
INSERT INTO _Attributes VALUES ('FlowerTint', 'color', 0, 1);
INSERT INTO _Attributes VALUES ('KeyHidingPlace', 'matrix44', 0, 1);
INSERT INTO _Attributes VALUES ('LetterText', 'blob', 0, 1);
INSERT INTO _Attributes VALUES ('QuestGuid', 'guid', 0, 1);
INSERT INTO _Attributes VALUES ('NoValue', 'void', 0, 1);

-- The entity categories and their tables.
CREATE TABLE '_Categories' ( "CategoryName" TEXT PRIMARY KEY ON CONFLICT REPLACE,"IsVirtualCategory" INTEGER,"IsSpecialCategory" INTEGER,"CategoryTemplateTable" TEXT,"CategoryInstanceTable" TEXT);
INSERT INTO _Categories VALUES ('Levels', 0, 1, '_Template_Levels', '_Instance_Levels');
INSERT INTO _Categories VALUES ('_Environment', 0, 1, '', '_Instance__Environment');
INSERT INTO _Categories VALUES ('Item', 0, 0, '_Template_Item', '_Instance_Item');
INSERT INTO _Categories VALUES ('Tree', 0, 0, '', '_Instance_Tree');
INSERT INTO _Categories VALUES ('Gate', 0, 0, '', '_Instance_Gate');

-- The locations: the cottage (where the game starts) and the garden; the orchard behind them,
-- whose items depend on the graphics quality (its active layers are the high ones); and the
-- attic, an empty level: no row at all belongs to it, not even its own.
-- "_Layers" of a level lists its active layers, separated by ";"; empty: only rows that belong
-- to no layer load.
CREATE TABLE '_Instance_Levels' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"Name" TEXT,"StartLevel" INTEGER,"Center" BLOB,"Extents" BLOB,"NavMesh" TEXT,"_Level" TEXT,"_Layers" TEXT);
CREATE INDEX _Instance_Levels_Id ON _Instance_Levels ( Id );
INSERT INTO _Instance_Levels VALUES (X'0A6E2B7C5D1E4F3A9B8C7D6E5F4A3B01', 'cottage', 'The Keeper''s Cottage', 1,
    X'000000000000204100000000', X'0000A0410000A0400000A041', 'meshes:cottage_navmesh.z3d2', 'cottage', '');
INSERT INTO _Instance_Levels VALUES (X'0A6E2B7C5D1E4F3A9B8C7D6E5F4A3B02', 'garden', 'The Garden', 0,
    X'000000000000000000000000', X'0000C8420000A0410000C842', 'meshes:garden_navmesh.z3d2', 'garden', '');
-- centre (0, 10, 0), extents (100, 20, 100); no navigation mesh: paths are straight lines
INSERT INTO _Instance_Levels VALUES (X'0A6E2B7C5D1E4F3A9B8C7D6E5F4A3B03', 'orchard', 'The Orchard', 0,
    X'000000000000204100000000', X'0000C8420000A0410000C842', '', 'orchard', 'High;UltraHigh');
INSERT INTO _Instance_Levels VALUES (X'0A6E2B7C5D1E4F3A9B8C7D6E5F4A3B04', 'attic', 'The Attic', 0,
    X'000000000000000000000000', X'000020410000A0400000A040', '', '', '');

-- The level list as the export writes it from the designers' sheet: a new game starts in the
-- one level marked "StartLevel".
CREATE TABLE '_Template_Levels' ( "Id" TEXT PRIMARY KEY ON CONFLICT REPLACE,"Name" TEXT,"StartLevel" INTEGER);
INSERT INTO _Template_Levels VALUES ('cottage', 'The Keeper''s Cottage', 1);
INSERT INTO _Template_Levels VALUES ('garden', 'The Garden', 0);
INSERT INTO _Template_Levels VALUES ('orchard', 'The Orchard', 0);
INSERT INTO _Template_Levels VALUES ('attic', 'The Attic', 0);

-- The scenery: static objects shared by one environment entity, keyed by "_ID"; their collide
-- meshes are the composites "physics:<Graphics>.xml" (the cottage's room: floor and ramp; the
-- garden's ground). "AnimPath" is empty for static objects. The orchard's wall belongs to the
-- high layers, its low wall to the low one: only one of them loads.
CREATE TABLE '_Instance__Environment' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"_ID" TEXT,"AnimPath" TEXT,"_Layers" TEXT);
INSERT INTO _Instance__Environment VALUES (X'1B7F3C8D6E2F5A4BAC9D8E7F6A5B4C01', 'cottage_room', 'cottage', 'cottage/room', 'cottage/room',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F', 'cottage_room', '', '');
INSERT INTO _Instance__Environment VALUES (X'1B7F3C8D6E2F5A4BAC9D8E7F6A5B4C02', 'garden_ground', 'garden', 'garden/ground', 'garden/ground',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F', 'garden_ground', '', '');
INSERT INTO _Instance__Environment VALUES (X'1B7F3C8D6E2F5A4BAC9D8E7F6A5B4C03', 'orchard_wall', 'orchard', 'garden/ground', 'garden/ground',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F', 'orchard_wall', '', 'High');
INSERT INTO _Instance__Environment VALUES (X'1B7F3C8D6E2F5A4BAC9D8E7F6A5B4C04', 'orchard_low_wall', 'orchard', 'garden/ground', 'garden/ground',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F', 'orchard_low_wall', '', 'Low');
-- Scenery that moves gets an entity of its own: the crate in the cottage's corner at (-3, 0, -3),
-- whose composite (named by "Graphics", like the static ones) holds a movable body; and the sign
-- by the garden gate, which its path "export:anims/gatesign.zax2" holds there and swings.
INSERT INTO _Instance__Environment VALUES (X'1B7F3C8D6E2F5A4BAC9D8E7F6A5B4C05', 'cottage_crate', 'cottage', 'cottage/crate', 'cottage/crate',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000000040C000000000000040C00000803F', 'cottage_crate', '', '');
INSERT INTO _Instance__Environment VALUES (X'1B7F3C8D6E2F5A4BAC9D8E7F6A5B4C06', 'garden_sign', 'garden', 'garden/sign', '',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000006666663F6666A63F333373400000803F', 'garden_sign', 'export:anims/gatesign.zax2', '');

CREATE TABLE '_Template_Item' ( "Id" TEXT PRIMARY KEY ON CONFLICT REPLACE,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT);
INSERT INTO _Template_Item VALUES ('oil_can', 'Oil Can', 'items/oilcan', 'items/oilcan');
INSERT INTO _Template_Item VALUES ('rusty_key', 'Rusty Key', 'items/key', 'items/key');
INSERT INTO _Template_Item VALUES ('letter', 'Letter', 'items/letter', '');

CREATE TABLE '_Instance_Item' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"EntityTriggerRadius" REAL,"_Layers" TEXT,"KeyHidingPlace" BLOB,"LetterText" BLOB);
CREATE INDEX _Instance_Item__Level ON _Instance_Item ( _Level );
-- the oil can on the cottage table at (1, 0.5, 2); it wakes up a little before the others
INSERT INTO _Instance_Item VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D01', 'oil_can', 'cottage', 'Oil Can', 'items/oilcan', 'items/oilcan',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000803F0000003F000000400000803F',
    5.0, 'items', NULL, NULL);
-- the rusty key in the flower bed at (3, 0, 5), its hiding place kept for the quest; no trigger
-- radius of its own (the NULL reads as the attribute's default)
INSERT INTO _Instance_Item VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D02', 'rusty_key', 'garden', 'Rusty Key', 'items/key', 'items/key',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F0000000000004040000000000000A0400000803F',
    NULL, 'items quest',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F0000000000004040000000000000A0400000803F',
    NULL);
-- the letter in the safe; its text a blob of the bytes "Dear Tobin,"
INSERT INTO _Instance_Item VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D03', 'letter', 'cottage', 'Letter', 'items/letter', '',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000803F000080400000A0400000803F',
    0.0, 'items quest', NULL, X'4465617220546F62696E2C');
-- the orchard's items: the lamp on the high layers ("Low;High" loads with High active), the
-- spare oil can on the low one only (not loaded with High and UltraHigh active), and a can that
-- belongs to no layer (always loaded)
INSERT INTO _Instance_Item VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D04', 'lamp', 'orchard', 'Lamp', 'items/lamp', '',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000404000000000000040400000803F', 0.0, 'Low;High', NULL, NULL);
INSERT INTO _Instance_Item VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D05', 'spare_oil_can', 'orchard', 'Oil Can', 'items/oilcan', 'items/oilcan',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000804000000000000040400000803F', 0.0, 'Low', NULL, NULL);
INSERT INTO _Instance_Item VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D06', 'watering_can', 'orchard', 'Watering Can', 'items/oilcan', 'items/oilcan',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000A04000000000000040400000803F', 0.0, '', NULL, NULL);

CREATE TABLE '_Instance_Tree' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Graphics" TEXT,"Transform" BLOB);
INSERT INTO _Instance_Tree VALUES (X'3D914EAF8041725DCE1FA0918C7D6E01', 'apple_tree', 'garden', 'trees/apple',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F0000000000000041000000000000C0C00000803F');
INSERT INTO _Instance_Tree VALUES (X'3D914EAF8041725DCE1FA0918C7D6E02', 'pear_tree', 'orchard', 'trees/apple',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000A040000000000000A0400000803F');

-- The rusty garden gate at the end of the gravel path, (0, 0, 3.8): a state object whose states
-- are the composites of physics:gate.xml and the state nodes of gfxlib:garden/gate.z2. Like the
-- rusty key it belongs to the quest's layer. While it is shut it is also a navigation blockade, a
-- box around its transform ("BlockadeShape" "box", "BlockadeIsActive" true); every story text
-- that opens it also runs "DeactivateBlockade objectName=GardenGate".
CREATE TABLE '_Instance_Gate' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"_Layers" TEXT,"BlockadeShape" TEXT,"BlockadeIsActive" INTEGER);
INSERT INTO _Instance_Gate VALUES (X'4EA25FB09152836EDF20B1A29D8E7F01', 'garden_gate', 'garden', 'GardenGate', 'garden/gate', 'gate',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000333373400000803F', 'quest',
    'box', 1);

-- The game's global values: one row, no key.
CREATE TABLE '_Globals' ( "CurrentLevel" TEXT,"BellRings" INTEGER,"GateOpen" INTEGER,"LampLight" BLOB,"SafeColour" BLOB,"FlowerTint" BLOB,"QuestGuid" BLOB);
INSERT INTO _Globals VALUES ('cottage', 0, 0, X'0000803F0000403F0000003F', X'CDCC4C3ECDCC4C3E0000003F0000803F',
    X'0000803F0000003F0000803F0000803F', X'4E5F60718293A4B5C6D7E8F901122334');

-- The time sources as a new game starts them.
CREATE TABLE 'TimeSources' ( "TimeSourceId" TEXT PRIMARY KEY ON CONFLICT REPLACE,"TimeSourceTime" REAL,"TimeSourceFactor" REAL);
INSERT INTO TimeSources VALUES ('Game::SystemTimeSource', 0.0, 1.0);
INSERT INTO TimeSources VALUES ('Game::GameTimeSource', 0.0, 1.0);
INSERT INTO TimeSources VALUES ('Game::InputTimeSource', 0.0, 1.0);
INSERT INTO TimeSources VALUES ('Game::GuiTimeSource', 0.0, 1.0);

-- The action manager's hidden entity: the actions it runs (action scripts, the cut-scenes' timed
-- sequences) act under it. It is made from the one template "ActionDummy" when a game starts;
-- it has no graphics, no body and no name of the story's.
INSERT INTO _Categories VALUES ('ActionDummy', 0, 0, '_Template_ActionDummy', '_Instance_ActionDummy');
CREATE TABLE '_Template_ActionDummy' ( "Id" TEXT PRIMARY KEY ON CONFLICT REPLACE);
INSERT INTO _Template_ActionDummy VALUES ('ActionDummy');
CREATE TABLE '_Instance_ActionDummy' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT);

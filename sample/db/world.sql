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
-- the items' inventory attributes, the hotspot switch and the columns of the combination tables
INSERT INTO _Attributes VALUES ('Inventory', 'bool', 1, 1);
INSERT INTO _Attributes VALUES ('InventoryHide', 'bool', 1, 1);
INSERT INTO _Attributes VALUES ('InventoryVisibility', 'bool', 0, 1);
INSERT INTO _Attributes VALUES ('Combineable', 'bool', 1, 1);
INSERT INTO _Attributes VALUES ('PickUpGraphics', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('MouseCursor', 'string', 1, 1);
INSERT INTO _Attributes VALUES ('ShowHotspot', 'bool', 1, 1);
INSERT INTO _Attributes VALUES ('CombineTextId', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('ItemA', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('ItemB', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('HideItemA', 'bool', 0, 1);
INSERT INTO _Attributes VALUES ('HideItemB', 'bool', 0, 1);
INSERT INTO _Attributes VALUES ('ResultItems', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('CombineActions', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('CombineConditions', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('CombineText', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('CombineSoundId', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('CombineSoundDelay', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('CombineIsLockedText', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('CombineIsLockedSoundId', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('CombineIsLockedSoundDelay', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('CombineIsStillLockedText', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('CombineIsStillLockedSoundId', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('CombineIsStillLockedSoundDelay', 'string', 0, 1);

-- The entity categories and their tables.
CREATE TABLE '_Categories' ( "CategoryName" TEXT PRIMARY KEY ON CONFLICT REPLACE,"IsVirtualCategory" INTEGER,"IsSpecialCategory" INTEGER,"CategoryTemplateTable" TEXT,"CategoryInstanceTable" TEXT);
INSERT INTO _Categories VALUES ('Levels', 0, 1, '_Template_Levels', '_Instance_Levels');
INSERT INTO _Categories VALUES ('_Environment', 0, 1, '', '_Instance__Environment');
INSERT INTO _Categories VALUES ('Item', 0, 0, '_Template_Item', '_Instance_Item');
INSERT INTO _Categories VALUES ('Tree', 0, 0, '', '_Instance_Tree');
INSERT INTO _Categories VALUES ('Gate', 0, 0, '', '_Instance_Gate');
INSERT INTO _Categories VALUES ('Camera', 0, 0, '', '_Instance_Camera');
INSERT INTO _Categories VALUES ('Light', 0, 0, '', '_Instance_Light');
-- the levels' looks: regions of the post effects
INSERT INTO _Categories VALUES ('AmbienceBubble', 0, 0, '', '_Instance_AmbienceBubble');
-- the people of the story the player talks to, non-player characters (blueprint "NPC"): the game
-- asks for this category's name to offer talking and to keep walk targets clear of them
INSERT INTO _Categories VALUES ('NPC', 0, 0, '', '_Instance_NPC');
-- the player character, one in every level the player can start in (blueprint "PC")
INSERT INTO _Categories VALUES ('PC', 0, 0, '', '_Instance_PC');

-- The locations: the cottage (where the game starts) and the garden; the orchard behind them,
-- whose items depend on the graphics quality (its active layers are the high ones); and the
-- attic, an empty level: no row at all belongs to it, not even its own.
-- "_Layers" of a level lists its active layers, separated by ";"; empty: only rows that belong
-- to no layer load.
CREATE TABLE '_Instance_Levels' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"Name" TEXT,"StartLevel" INTEGER,"Center" BLOB,"Extents" BLOB,"NavMesh" TEXT,"_Level" TEXT,"_Layers" TEXT);
CREATE INDEX _Instance_Levels_Id ON _Instance_Levels ( Id );
INSERT INTO _Instance_Levels VALUES (X'0A6E2B7C5D1E4F3A9B8C7D6E5F4A3B01', 'cottage', 'The Keeper''s Cottage', 1,
    X'000000000000204100000000', X'0000A0410000A0400000A041', 'meshes:cottage_room_navmesh.zvx2', 'cottage', '');
INSERT INTO _Instance_Levels VALUES (X'0A6E2B7C5D1E4F3A9B8C7D6E5F4A3B02', 'garden', 'The Garden', 0,
    X'000000000000000000000000', X'0000C8420000A0410000C842', 'meshes:garden_navmesh_walkable.zvx2', 'garden', '');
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
-- meshes are the composites "physics:<Graphics>.xml" (the cottage's room: floor and walls;
-- the garden's ground; the garden's surroundings: fence, gate posts, bench and the bed's border). "AnimPath" is empty for static objects. The orchard's wall belongs to the
-- high layers, its low wall to the low one: only one of them loads.
CREATE TABLE '_Instance__Environment' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"_ID" TEXT,"AnimPath" TEXT,"_Layers" TEXT);
INSERT INTO _Instance__Environment VALUES (X'1B7F3C8D6E2F5A4BAC9D8E7F6A5B4C01', 'cottage_room', 'cottage', 'cottage/room', 'cottage/room',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F', 'cottage_room', '', '');
INSERT INTO _Instance__Environment VALUES (X'1B7F3C8D6E2F5A4BAC9D8E7F6A5B4C02', 'garden_ground', 'garden', 'garden/ground', 'garden/ground',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F', 'garden_ground', '', '');
INSERT INTO _Instance__Environment VALUES (X'1B7F3C8D6E2F5A4BAC9D8E7F6A5B4C15', 'garden_scenery', 'garden', 'garden/scenery', 'garden/scenery',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F', 'garden_scenery', '', '');
-- the garden's sky, an object of its own: the post effects show the sky of the region the camera
-- is in on the environment object "|Level|Environment|sky_1"
INSERT INTO _Instance__Environment VALUES (X'1B7F3C8D6E2F5A4BAC9D8E7F6A5B4C16', 'garden_sky', 'garden', 'garden/sky', '',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F', '|Level|Environment|sky_1', '', '');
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

-- The items. "Inventory" says an item is carried, "InventoryHide" that it is carried but not shown
-- in the bar; "InventoryVisibility" keeps a carried item visible in the world (none does);
-- "Combineable" lets it be used on others; "PickUpGraphics" is what Tobin holds while he picks it
-- up; "MouseCursor" is the picture that hangs at the mouse while the item is held to be used on
-- something, a texture of its own for each item (its held look in the inventory bar, so that the
-- game can tell which one is held; sample/textures/inventory_items.txt). The oiled key is
-- carried from the start, hidden (below): combining the oil can with the rusty key shows it.
-- The story's items belong to no layer: layers are for what the graphics quality adds or leaves
-- out, and a story item missing at some quality would stop the story.
CREATE TABLE '_Template_Item' ( "Id" TEXT PRIMARY KEY ON CONFLICT REPLACE,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Inventory" INTEGER,"InventoryHide" INTEGER,"InventoryVisibility" INTEGER,"Combineable" INTEGER,"PickUpGraphics" TEXT,"MouseCursor" TEXT);
INSERT INTO _Template_Item VALUES ('oil_can', 'Oil Can', 'items/oilcan', 'items/oilcan', 0, 0, 0, 1, 'items/oilcan', 'textures:inventory_items/oilcan_selected.dds');
INSERT INTO _Template_Item VALUES ('rusty_key', 'Rusty Key', 'items/key', 'items/key', 0, 0, 0, 1, 'items/key', 'textures:inventory_items/rustykey_selected.dds');
INSERT INTO _Template_Item VALUES ('oiled_key', 'Oiled Key', 'items/key', 'items/key', 0, 0, 0, 1, 'items/key', 'textures:inventory_items/oiledkey_selected.dds');
INSERT INTO _Template_Item VALUES ('letter', 'Letter', 'items/letter', '', 0, 0, 0, 0, 'items/letter', 'textures:inventory_items/letter_selected.dds');

CREATE TABLE '_Instance_Item' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"EntityTriggerRadius" REAL,"_Layers" TEXT,"KeyHidingPlace" BLOB,"LetterText" BLOB,"Inventory" INTEGER,"InventoryHide" INTEGER,"InventoryVisibility" INTEGER,"Combineable" INTEGER,"PickUpGraphics" TEXT,"MouseCursor" TEXT);
CREATE INDEX _Instance_Item__Level ON _Instance_Item ( _Level );
-- the oil can on the cottage table, standing on its top at (1, 0.78, 2); it wakes up a little before
-- the others
INSERT INTO _Instance_Item VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D01', 'oil_can', 'cottage', 'Oil Can', 'items/oilcan', 'items/oilcan',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000803F14AE473F000000400000803F',
    5.0, '', NULL, NULL, 0, 0, 0, 1, 'items/oilcan', 'textures:inventory_items/oilcan_selected.dds');
-- the rusty key in the flower bed (placed in the drawn bed by flowerbed.sql), its hiding place
-- kept for the quest; no trigger radius of its own (the NULL reads as the attribute's default)
INSERT INTO _Instance_Item VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D02', 'rusty_key', 'garden', 'Rusty Key', 'items/key', 'items/key',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F0000000000004040000000000000A0400000803F',
    NULL, '',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F0000000000004040000000000000A0400000803F',
    NULL, 0, 0, 0, 1, 'items/key', 'textures:inventory_items/rustykey_selected.dds');
-- the oiled key, carried from the start but hidden in the inventory until oiling the rusty key
-- shows it. It has no body, and in the world it lies out of sight a metre under the garden's
-- ground at (3, -1, 5), away from the flower bed (x -4 .. -0.9, flowerbed.sql)
INSERT INTO _Instance_Item VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D07', 'oiled_key', 'garden', 'Oiled Key', 'items/key', '',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F0000000000004040000080BF0000A0400000803F',
    0.0, '', NULL, NULL, 1, 1, 0, 1, 'items/key', 'textures:inventory_items/oiledkey_selected.dds');
-- the letter in the safe, the stock list the safe minigame names "lagerliste" (the player reads
-- its tooltip, "Letter"), lying on the floor of the safe's box at (3.85, 1.03, -0.7), behind the
-- door and below the lock; its text a blob of the bytes "Dear Tobin,"
INSERT INTO _Instance_Item VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D03', 'letter', 'cottage', 'lagerliste', 'items/letter', '',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000666676400AD7833F333333BF0000803F',
    0.0, '', NULL, X'4465617220546F62696E2C', 0, 0, 0, 0, 'items/letter', 'textures:inventory_items/letter_selected.dds');
-- the orchard's items: the lamp on the high layers ("Low;High" loads with High active), the
-- spare oil can on the low one only (not loaded with High and UltraHigh active), and a can that
-- belongs to no layer (always loaded)
INSERT INTO _Instance_Item VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D04', 'lamp', 'orchard', 'Lamp', 'items/lamp', '',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000404000000000000040400000803F', 0.0, 'Low;High', NULL, NULL, 0, 0, 0, 0, '', 'textures:inventory_items/lamp_selected.dds');
INSERT INTO _Instance_Item VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D05', 'spare_oil_can', 'orchard', 'Oil Can', 'items/oilcan', 'items/oilcan',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000804000000000000040400000803F', 0.0, 'Low', NULL, NULL, 0, 0, 0, 1, 'items/oilcan', 'textures:inventory_items/spareoilcan_selected.dds');
INSERT INTO _Instance_Item VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D06', 'watering_can', 'orchard', 'Watering Can', 'items/oilcan', 'items/oilcan',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000A04000000000000040400000803F', 0.0, '', NULL, NULL, 0, 0, 0, 0, '', 'textures:inventory_items/wateringcan_selected.dds');

CREATE TABLE '_Instance_Tree' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Graphics" TEXT,"Transform" BLOB);
INSERT INTO _Instance_Tree VALUES (X'3D914EAF8041725DCE1FA0918C7D6E01', 'apple_tree', 'garden', 'trees/apple',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F0000000000000041000000000000C0C00000803F');
INSERT INTO _Instance_Tree VALUES (X'3D914EAF8041725DCE1FA0918C7D6E02', 'pear_tree', 'orchard', 'trees/apple',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000A040000000000000A0400000803F');

-- The rusty garden gate at the end of the gravel path, (0, 0, 3.8): a state object whose states
-- are the composites of physics:gate.xml and the state nodes of gfxlib:garden/gate.z2. While it is shut it is also a navigation blockade, a
-- box around its transform ("BlockadeShape" "box", "BlockadeIsActive" true); every story text
-- that opens it also runs "DeactivateBlockade objectName=GardenGate". Its hotspot stays dark
-- ("ShowHotspot" 0) until the key is oiled. "State" is its state, "closed" in a new game: a game
-- saved with the gate open enters "open" at once.
CREATE TABLE '_Instance_Gate' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"_Layers" TEXT,"BlockadeShape" TEXT,"BlockadeIsActive" INTEGER,"ShowHotspot" INTEGER,"State" TEXT);
INSERT INTO _Instance_Gate VALUES (X'4EA25FB09152836EDF20B1A29D8E7F01', 'garden_gate', 'garden', 'GardenGate', 'garden/gate', 'gate',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000333373400000803F', '',
    'box', 1, 0, 'closed');
-- The oiled key is used on the gate like one item on another: held at the cursor, a click on the
-- gate combines them ("openTheGate" below). "Pickable": as to a thing lying in the world, Tobin
-- first walks to the gate's lock and puts the key in (items.sql), and only then does it turn.
ALTER TABLE _Instance_Gate ADD COLUMN "Combineable" INTEGER;
ALTER TABLE _Instance_Gate ADD COLUMN "Pickable" INTEGER;
UPDATE _Instance_Gate SET Combineable = 1, Pickable = 1 WHERE Id = 'garden_gate';
-- The start cameras: each level is first seen from its row's "Transform" position (the eye),
-- looking at "VideoCameraCenterOfInterest", until the game's cameras take over. The cottage from
-- high in its south-west corner (under the beams, a metre from either wall, where the game
-- camera's set-up stands; cameras.sql) over the room towards the door, the table and
-- the safe, where the game camera's set-up looks while Tobin stands by the door; the garden
-- from the cottage door, over the path and the gate (south-east) to the lighthouse.
CREATE TABLE '_Instance_Camera' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Transform" BLOB,"VideoCameraCenterOfInterest" BLOB,"FieldOfView" REAL,"_Layers" TEXT);
INSERT INTO _Instance_Camera VALUES (X'4EA25FB0915283E6DF20B1A29D8E7F01', 'cottage_start_camera', 'cottage',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000000040C000000040000040400000803F',
    X'CDCC5C40CDCC4C3E9A99193E', 70.0, '');
INSERT INTO _Instance_Camera VALUES (X'4EA25FB0915283E6DF20B1A29D8E7F02', 'garden_start_camera', 'garden',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000666666C09A99D93F9A9919BF0000803F',
    X'9A99193F3333333F00004040', 60.0, '');

-- The lights. "LightType" 0 a point light (its "LightRange" in metres), 1 a directional light
-- shining along the z axis of its "Transform"; "LightColor" times "LightIntensity" is its colour.
-- The cottage: daylight falling in through the south windows, north and down, and the oil lamp
-- hanging over the table, warm, whose table throws its shadow. The garden: the afternoon sun.
-- The lamp's flame flickers ("LightFlickerEnable"): its brightness swings by up to 15 % around
-- its own ("LightFlickerIntensity") four times a second ("LightFlickerFrequency") and the light
-- wanders by up to 3 cm ("LightFlickerPosition"); daylight and sun hold still.
CREATE TABLE '_Instance_Light' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Transform" BLOB,"LightType" INTEGER,"LightColor" BLOB,"LightIntensity" REAL,"LightRange" REAL,"LightAmbient" BLOB,"LightCastShadows" INTEGER,"LightShadowIntensity" REAL,"_Layers" TEXT,"LightFlickerEnable" INTEGER,"LightFlickerFrequency" REAL,"LightFlickerIntensity" REAL,"LightFlickerPosition" REAL);
INSERT INTO _Instance_Light VALUES (X'5FB36FC1A26394F7E031C2B3AE9F8001', 'cottage_daylight', 'cottage',
    X'2EF964BF000000002EF9E4BE000000001C508B3E282A4B3F1C500BBF000000004DB7B53EAFC11BBF4DB735BF000000000000000000000000000000000000803F',
    1, X'0000803F3333733F9A99593F0000803F', 0.35, 10.0, X'00000000000000000000000000000000', 0, 0.5, '', 0, 5.0, 0.5, 0.25);
INSERT INTO _Instance_Light VALUES (X'5FB36FC1A26394F7E031C2B3AE9F8002', 'cottage_lamp', 'cottage',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000CDCCCC3FCDCCEC3F000020400000803F',
    0, X'0000803FCDCC4C3FCDCC0C3F0000803F', 0.95, 7.0, X'00000000000000000000000000000000', 1, 0.7, '', 1, 4.0, 0.15, 0.03);
INSERT INTO _Instance_Light VALUES (X'5FB36FC1A26394F7E031C2B3AE9F8003', 'garden_sun', 'garden',
    X'86483EBF0000000046412BBF000000002DFAFE3EDFED2A3F6EA70DBF00000000F2B0E43E75933EBFF119FEBE000000000000000000000000000000000000803F',
    1, X'0000803F8FC2753FAE47613F0000803F', 0.9, 10.0, X'00000000000000000000000000000000', 1, 0.5, '', 0, 5.0, 0.5, 0.25);

-- The garden's looks, regions of the post effects ("AmbienceBubble"): whichever holds the
-- camera's point of interest (the focus entity's position) is blended in over its "PEFadeTime".
-- The default look ("PEDefaultEntity") holds wherever no region does, on the doorstep of the
-- cottage: clear air, the colours as they are, the sun as its row gives it; its "Transform" is
-- the sun's, whose direction the post effects keep for box regions. The garden itself is a box
-- ("PEShapeType" "Box", 7.4 x 8 x 8.5 metres from a step east of the doorstep, x = -3.2, to the east
-- fence): sea air, a pale fog drawing in from 6 metres and thick at 45 ("FogNearDist",
-- "FogFarDist", "FogColor"; "FogIntensity" the share of fog at the far distance) and thinning
-- upwards to none 60 metres up ("FogHeight"), so the sky overhead stays clear, the colours a
-- little cooler, and the garden's sky (the texture's name as the designers' sheet writes it: the
-- ".dds" of that name is what loads).
CREATE TABLE '_Instance_AmbienceBubble' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Transform" BLOB,"PEDefaultEntity" INTEGER,"PEShapeType" TEXT,"PEFadeTime" REAL,"AmbienceBubbleEnabled" INTEGER,"AmbienceBubblePriority" INTEGER,"Saturation" REAL,"Balance" BLOB,"FogNearDist" REAL,"FogFarDist" REAL,"FogHeight" REAL,"FogColor" BLOB,"FogIntensity" REAL,"SkyTexture" TEXT,"SkyContrast" REAL,"SkyBrightness" REAL,"LightColor" BLOB,"LightIntensity" REAL,"LightAmbient" BLOB,"LightShadowIntensity" REAL,"_Layers" TEXT);
INSERT INTO _Instance_AmbienceBubble VALUES (X'60C47FD2B374A508F142D3C4BFA09101', 'garden_doorstep', 'garden',
    X'86483EBF0000000046412BBF000000002DFAFE3EDFED2A3F6EA70DBF00000000F2B0E43E75933EBFF119FEBE000000000000000000000000000000000000803F',
    1, 'Sphere', 2.0, 1, 0, 1.0, X'0000803F0000803F0000803F0000803F', 0.0, 5000.0, 400.0, X'14AE473F3D0A573F6666663F0000803F', 0.0,
    'textures:sky/garden.dds', 1.0, 0.0, X'0000803F8FC2753FAE47613F0000803F', 0.9, X'00000000000000000000000000000000', 0.5, '');
INSERT INTO _Instance_AmbienceBubble VALUES (X'60C47FD2B374A508F142D3C4BFA09102', 'garden_air', 'garden',
    X'CDCCEC4000000000000000000000000000000000000000410000000000000000000000000000000000000841000000000000003F00000040000000000000803F',
    0, 'Box', 2.0, 1, 1, 0.9, X'8FC2753F0000803FB81E853F0000803F', 6.0, 45.0, 60.0, X'14AE473F3D0A573F6666663F0000803F', 0.6,
    'textures:sky/garden.png', 1.05, 0.0, X'0000803F8FC2753FAE47613F0000803F', 0.9, X'00000000000000000000000000000000', 0.5, '');

-- The people in the cottage, live characters: a character body that walks navigation paths,
-- the character graphics of the shared person rig with the animation set of their column in
-- tables:anims.xml, and the walk, run and idle animations chosen from their movement. Both start
-- idle: Tobin just inside the door to the garden (2.2, 0, 1.4), facing into the room (-x); Mara
-- by the stove in the north-east corner (1.8, 0, -2.6), facing south towards him (+z). "MaxVelocity" is the speed
-- at a "RelVelocity" of 1; their 0.6 keeps them at a walk ("Gehen"), above 0.75 they would run.
-- Tobin (the player character, below) takes the player's input ("InputFocus"): a click on the floor walks him there. Neither
-- claims the camera ("CameraFocus" 0): the start camera shows the room until the game camera
-- (cameras.sql) takes the view.
CREATE TABLE '_Instance_NPC' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"_Layers" TEXT,"AnimSet" TEXT,"CharacterSet" TEXT,"MaxVelocity" REAL,"RelVelocity" REAL,"InputFocus" INTEGER,"CameraFocus" INTEGER,"WalkSpeed" REAL,"RunSpeed" REAL,"Running" INTEGER);
INSERT INTO _Instance_NPC VALUES (X'5FB3608A1D2E4F6B8C7D9EA0B1C2D302', 'mara', 'cottage', 'Mara', 'characters/mara', '',
    X'000080BF000000000000000000000000000000000000803F00000000000000000000000000000000000080BF000000006666E63F00000000666626C00000803F',
    '', 'Mara', 'indoors', 2.0, 0.6, 0, 0, 1.0, 2.0, 0);

-- The player character, Tobin: a character like the others, of the category "PC", which the
-- game's player-character manager looks for as a level starts (a level without one stops the
-- game). In the cottage he stands by the door; the garden has a Tobin of its own for a game
-- that starts there, on the doorstep behind the garden's start camera (-3.9, 0, -0.6), facing
-- east into the garden. A Tobin who walks over from the cottage would be the one kept.
-- "MoveState": the player may send him walking (scripts switch it off and on, and a saved game
-- keeps it); "TransferredPC": he came from another level; "CurrentEntry": the entry point he
-- stands at (none here). Both people: "WalkSpeed" and "RunSpeed" in metres per second (of
-- "MaxVelocity", the top speed) and "Running", whether they may run: Tobin may, Mara walks.
-- "MinigameClosed": the wall safe was shut again after its minigame, and he cannot enter it again.
CREATE TABLE '_Instance_PC' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"_Layers" TEXT,"AnimSet" TEXT,"CharacterSet" TEXT,"MaxVelocity" REAL,"RelVelocity" REAL,"InputFocus" INTEGER,"CameraFocus" INTEGER,"MoveState" INTEGER,"TransferredPC" INTEGER,"CurrentEntry" TEXT,"WalkSpeed" REAL,"RunSpeed" REAL,"Running" INTEGER,"MinigameClosed" INTEGER);
INSERT INTO _Instance_PC VALUES (X'5FB3608A1D2E4F6B8C7D9EA0B1C2D301', 'tobin', 'cottage', 'Tobin', 'characters/tobin', '',
    X'0000000000000000000080BF00000000000000000000803F00000000000000000000803F000000000000000000000000CDCC0C40000000003333B33F0000803F',
    '', 'Tobin', '', 2.5, 0.6, 1, 0, 1, 0, '', 1.25, 2.5, 1, 0);
INSERT INTO _Instance_PC VALUES (X'5FB3608A1D2E4F6B8C7D9EA0B1C2D303', 'tobin_garden', 'garden', 'Tobin', 'characters/tobin', '',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000009A9979C0000000009A9919BF0000803F',
    '', 'Tobin', '', 2.5, 0.6, 1, 0, 1, 0, '', 1.25, 2.5, 1, 0);

-- The game's global values: one row, no key.
CREATE TABLE '_Globals' ( "CurrentLevel" TEXT,"BellRings" INTEGER,"GateOpen" INTEGER,"LampLight" BLOB,"SafeColour" BLOB,"FlowerTint" BLOB,"QuestGuid" BLOB);
INSERT INTO _Globals VALUES ('cottage', 0, 0, X'0000803F0000403F0000003F', X'CDCC4C3ECDCC4C3E0000003F0000803F',
    X'0000803F0000003F0000803F0000803F', X'4E5F60718293A4B5C6D7E8F901122334');
-- the wall safe's combination, the digits of its six wheels in the order of their names, which
-- Mara tells once the rusty key is found (an attribute of the program's own: no _Attributes row)
ALTER TABLE _Globals ADD COLUMN "SafeCombination" TEXT;
UPDATE _Globals SET SafeCombination = '3-1-4-1-5-9';

-- The time sources as a new game starts them.
CREATE TABLE 'TimeSources' ( "TimeSourceId" TEXT PRIMARY KEY ON CONFLICT REPLACE,"TimeSourceTime" REAL,"TimeSourceFactor" REAL);
INSERT INTO TimeSources VALUES ('Game::SystemTimeSource', 0.0, 1.0);
INSERT INTO TimeSources VALUES ('Game::GameTimeSource', 0.0, 1.0);
INSERT INTO TimeSources VALUES ('Game::InputTimeSource', 0.0, 1.0);
INSERT INTO TimeSources VALUES ('Game::GuiTimeSource', 0.0, 1.0);

-- The quest "Open the garden gate" (sub-tasks: find the key, oil the key, open the gate).
-- The quest manager reads "_Story_Tasks" (one row per task; a sub-task names its parent in
-- "TaskParentGuid") and writes back only "TaskState" when the game is saved. A task's open
-- and close conditions are condition trees in the two condition tables: one row per node,
-- "ConditionType" "Atom" (a condition's command text), "And", "Or" or "Not" (the GUIDs of the
-- child nodes, joined by ";"); the task names its tree's block and start node. Its actions are
-- command texts in the two action tables, run when it unlocks and when it closes. The LocaId
-- columns name the texts' localised versions. The atoms are the game's quest, inventory and
-- world-state conditions.
CREATE TABLE '_Story_Tasks' ( "TaskGUID" BLOB PRIMARY KEY ON CONFLICT REPLACE,"TaskId" TEXT,"TaskParentGuid" BLOB,"TaskTitle" TEXT,"TaskTitleLocaId" BLOB,"TaskOpenText" TEXT,"TaskOpenTextLocaId" BLOB,"TaskCloseText" TEXT,"TaskCloseTextLocaId" BLOB,"TaskFailedText" TEXT,"TaskFailedTextLocaId" BLOB,"TaskTargetEntity" TEXT,"OpenConditionBlock" BLOB,"CloseConditionBlock" BLOB,"OpenConditionRef" BLOB,"CloseConditionRef" BLOB,"TaskState" TEXT);
CREATE TABLE '_Story_TaskOpenActions' ( "TaskGUID" BLOB,"ActionContent" TEXT);
CREATE TABLE '_Story_TaskCloseActions' ( "TaskGUID" BLOB,"ActionContent" TEXT);
CREATE TABLE '_Story_TaskOpenConditions' ( "ConditionBlockGUID" BLOB,"ConditionGUID" BLOB,"ConditionType" TEXT,"ConditionContent" TEXT);
CREATE TABLE '_Story_TaskCloseConditions' ( "ConditionBlockGUID" BLOB,"ConditionGUID" BLOB,"ConditionType" TEXT,"ConditionContent" TEXT);
CREATE INDEX _Story_Tasks_TaskParentGuid ON _Story_Tasks ( TaskParentGuid );
CREATE INDEX _Story_TaskOpenActions_TaskGUID ON _Story_TaskOpenActions ( TaskGUID );
CREATE INDEX _Story_TaskCloseActions_TaskGUID ON _Story_TaskCloseActions ( TaskGUID );
CREATE INDEX _Story_TaskOpenConditions_Block ON _Story_TaskOpenConditions ( ConditionBlockGUID );
CREATE INDEX _Story_TaskCloseConditions_Block ON _Story_TaskCloseConditions ( ConditionBlockGUID );
-- OpenGardenGate: the quest opens when Tobin comes near the gate or has looked at it; it closes with its last sub-task
INSERT INTO _Story_Tasks VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E01', 'OpenGardenGate', NULL, 'Open the garden gate', X'7A510E9C4B2D61478E3F5A6B7C8D9E11',
    'The old garden gate is rusted shut. Perhaps it can be opened.', X'7A510E9C4B2D61478E3F5A6B7C8D9E12', 'The garden gate stands open at last.', X'7A510E9C4B2D61478E3F5A6B7C8D9E13', '', NULL, 'GardenGate',
    X'7A510E9C4B2D61478E3F5A6B7C8D9E21', X'7A510E9C4B2D61478E3F5A6B7C8D9E22', X'7A510E9C4B2D61478E3F5A6B7C8D9E31', X'7A510E9C4B2D61478E3F5A6B7C8D9E32', 'locked');
-- FindKey: no open conditions: unlocked with the quest; closed once the key is carried
INSERT INTO _Story_Tasks VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E02', 'FindKey', X'7A510E9C4B2D61478E3F5A6B7C8D9E01', 'Find the key', X'7A510E9C4B2D61478E3F5A6B7C8D9E15',
    'The gate has a keyhole. Where might its key be?', X'7A510E9C4B2D61478E3F5A6B7C8D9E16', 'Found a rusty key in the flower bed.', X'7A510E9C4B2D61478E3F5A6B7C8D9E17', '', NULL, 'Rusty Key',
    NULL, X'7A510E9C4B2D61478E3F5A6B7C8D9E23', NULL, X'7A510E9C4B2D61478E3F5A6B7C8D9E33', 'locked');
-- OilKey: opens once the key is found; closed once the oiled key is carried
INSERT INTO _Story_Tasks VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E03', 'OilKey', X'7A510E9C4B2D61478E3F5A6B7C8D9E01', 'Oil the key', X'7A510E9C4B2D61478E3F5A6B7C8D9E19',
    'The key is too rusty to turn. Some oil might help.', X'7A510E9C4B2D61478E3F5A6B7C8D9E1A', 'The key turns smoothly now.', X'7A510E9C4B2D61478E3F5A6B7C8D9E1B', '', NULL, 'Oil Can',
    X'7A510E9C4B2D61478E3F5A6B7C8D9E24', X'7A510E9C4B2D61478E3F5A6B7C8D9E25', X'7A510E9C4B2D61478E3F5A6B7C8D9E34', X'7A510E9C4B2D61478E3F5A6B7C8D9E35', 'locked');
-- OpenGate: opens once the key is oiled and Tobin is where the gate stands shut (the key may be
-- oiled in the cottage: the task then waits for the garden); opening, it lights the gate's
-- hotspot, which the gate's own level must be loaded for. Closed once the gate is open
INSERT INTO _Story_Tasks VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E04', 'OpenGate', X'7A510E9C4B2D61478E3F5A6B7C8D9E01', 'Open the gate', X'7A510E9C4B2D61478E3F5A6B7C8D9E1D',
    'Try the oiled key on the garden gate.', X'7A510E9C4B2D61478E3F5A6B7C8D9E1E', 'The gate creaks open.', X'7A510E9C4B2D61478E3F5A6B7C8D9E1F', '', NULL, 'GardenGate',
    X'7A510E9C4B2D61478E3F5A6B7C8D9E26', X'7A510E9C4B2D61478E3F5A6B7C8D9E27', X'7A510E9C4B2D61478E3F5A6B7C8D9E36', X'7A510E9C4B2D61478E3F5A6B7C8D9E37', 'locked');
-- the condition trees: the quest's opening is an Or, the gate's an And
INSERT INTO _Story_TaskOpenConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E21', X'7A510E9C4B2D61478E3F5A6B7C8D9E31', 'Or', '9c0e517a-2d4b-4761-8e3f-5a6b7c8d9e40;9c0e517a-2d4b-4761-8e3f-5a6b7c8d9e41');
INSERT INTO _Story_TaskOpenConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E21', X'7A510E9C4B2D61478E3F5A6B7C8D9E40', 'Atom', 'IsInRange entity=Tobin target=GardenGate range=4');
INSERT INTO _Story_TaskOpenConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E21', X'7A510E9C4B2D61478E3F5A6B7C8D9E41', 'Atom', 'IsExplored itemName=GardenGate');
INSERT INTO _Story_TaskCloseConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E22', X'7A510E9C4B2D61478E3F5A6B7C8D9E32', 'Atom', 'IsTaskClosed quest=OpenGardenGate task=OpenGate');
INSERT INTO _Story_TaskCloseConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E23', X'7A510E9C4B2D61478E3F5A6B7C8D9E33', 'Atom', 'IsInInventory item="Rusty Key"');
INSERT INTO _Story_TaskOpenConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E24', X'7A510E9C4B2D61478E3F5A6B7C8D9E34', 'Atom', 'IsTaskClosed quest=OpenGardenGate task=FindKey');
INSERT INTO _Story_TaskCloseConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E25', X'7A510E9C4B2D61478E3F5A6B7C8D9E35', 'Atom', 'IsInInventory item="Oiled Key"');
INSERT INTO _Story_TaskOpenConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E26', X'7A510E9C4B2D61478E3F5A6B7C8D9E36', 'And', '9c0e517a-2d4b-4761-8e3f-5a6b7c8d9e42;9c0e517a-2d4b-4761-8e3f-5a6b7c8d9e43');
INSERT INTO _Story_TaskOpenConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E26', X'7A510E9C4B2D61478E3F5A6B7C8D9E42', 'Atom', 'IsTaskClosed quest=OpenGardenGate task=OilKey');
INSERT INTO _Story_TaskOpenConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E26', X'7A510E9C4B2D61478E3F5A6B7C8D9E43', 'Atom', 'IsState object=GardenGate state=closed');
INSERT INTO _Story_TaskCloseConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E27', X'7A510E9C4B2D61478E3F5A6B7C8D9E37', 'Atom', 'IsState object=GardenGate state=open');
-- journal entries as the tasks open and close; the gate itself is opened by using the oiled key on it
INSERT INTO _Story_TaskOpenActions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E01', 'PrintToJournal id=journal_gate_shut');
INSERT INTO _Story_TaskCloseActions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E02', 'PrintToJournal id=journal_key_found');
INSERT INTO _Story_TaskCloseActions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E03', 'PrintToJournal id=journal_key_oiled');
INSERT INTO _Story_TaskOpenActions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E04', 'ActivateHotspotForEntity entity=GardenGate status=true');
INSERT INTO _Story_TaskCloseActions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E04', 'PrintToJournal id=journal_gate_open');
INSERT INTO _Story_TaskCloseActions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E01', 'PrintToJournal id=journal_gate_done;PrintToOff id=off_gate_done offCategory=Thoughts');

-- The action manager's hidden entity: the actions it runs (action scripts, the cut-scenes' timed
-- sequences) act under it. It is made from the one template "ActionDummy" when a game starts;
-- it has no graphics, no body and no name of the story's.
INSERT INTO _Categories VALUES ('ActionDummy', 0, 0, '_Template_ActionDummy', '_Instance_ActionDummy');
CREATE TABLE '_Template_ActionDummy' ( "Id" TEXT PRIMARY KEY ON CONFLICT REPLACE);
INSERT INTO _Template_ActionDummy VALUES ('ActionDummy');
CREATE TABLE '_Instance_ActionDummy' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT);

-- Mara's dialog. "_Story_Dialogs" describes each dialog (the id actions name it by, its speaker,
-- the saved locked flag); "_Story_DialogTakes" holds its takes, grouped by DialogGUID: one
-- StartState take anchors the tree, "Take" rows are lines somebody says, "Response" rows answers
-- the player may choose. "_Story_DialogTakeChildMapping" names each take's follow-ups by TakeId,
-- in TakeChildPosition order; a take with ConditionBlock and ConditionRef is offered only while
-- that tree of "_Story_DialogConditions" holds. "_Story_DialogActions" holds command texts run
-- when a take is played. "_Story_DialogTakeStatus" keeps, per take, whether it has been played
-- (saved). Mara's three takes: her greeting (which speaks of the wall safe, and so opens its
-- quest), the gate's story, and the safe's combination, which she gives only once the rusty key
-- is found.
CREATE TABLE '_Story_Dialogs' ( "DialogGUID" BLOB PRIMARY KEY ON CONFLICT REPLACE,"DialogId" TEXT,"DialogName" TEXT,"DialogSpeaker" TEXT,"DialogGroup" TEXT,"DialogLocked" INTEGER,"DialogAsConversation" INTEGER);
CREATE TABLE '_Story_DialogTakes' ( "DialogGUID" BLOB,"TakeGUID" BLOB,"TakeId" TEXT,"TakeType" TEXT,"TakeSpeaker" TEXT,"TakeEmote" TEXT,"TakeText" TEXT,"TakeLocaId" BLOB,"TakeShortText" TEXT,"TakeShortTextLocaId" BLOB,"TakeSound" TEXT,"TakeSoundActiv" INTEGER,"TakeTimeStamp" INTEGER,"ConditionRef" BLOB,"ConditionBlock" BLOB);
CREATE TABLE '_Story_DialogTakeChildMapping' ( "TakeGUID" BLOB,"TakeChildId" TEXT,"TakeChildPosition" INTEGER);
CREATE TABLE '_Story_DialogActions' ( "TakeGUID" BLOB,"ActionContent" TEXT);
CREATE TABLE '_Story_DialogConditions' ( "ConditionBlockGUID" BLOB,"ConditionGUID" BLOB,"ConditionType" TEXT,"ConditionContent" TEXT);
CREATE TABLE '_Story_DialogTakeStatus' ( "TakeGUID" BLOB PRIMARY KEY ON CONFLICT REPLACE,"TakeStatus" INTEGER,"DialogId" TEXT,"TakeId" TEXT);
CREATE INDEX _Story_DialogTakes_DialogGUID ON _Story_DialogTakes ( DialogGUID );
CREATE INDEX _Story_DialogTakeChildMapping_TakeGUID ON _Story_DialogTakeChildMapping ( TakeGUID );
CREATE INDEX _Story_DialogActions_TakeGUID ON _Story_DialogActions ( TakeGUID );
CREATE INDEX _Story_DialogConditions_Block ON _Story_DialogConditions ( ConditionBlockGUID );
INSERT INTO _Story_Dialogs VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA001', 'MaraTalk', 'Talk to Mara', 'Mara', 'Cottage', 0, 0);
-- the takes: Mara speaks when TakeSpeaker is empty
INSERT INTO _Story_DialogTakes VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA001', X'7A510E9C4B2D61478E3F5A6B7C8DA010', 'start', 'StartState', '', '', '', NULL, '', NULL, '', 0, 0, NULL, NULL);
INSERT INTO _Story_DialogTakes VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA001', X'7A510E9C4B2D61478E3F5A6B7C8DA011', 'greet', 'Take', '', '', 'Good day, Tobin. What brings you to my cottage? Not the old keeper''s wall safe, I hope: only I know its numbers.', NULL, '', NULL, '', 0, 0, NULL, NULL);
INSERT INTO _Story_DialogTakes VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA001', X'7A510E9C4B2D61478E3F5A6B7C8DA012', 'askGate', 'Response', 'Tobin', '', 'What happened to the garden gate?', NULL, 'The gate?', NULL, '', 0, 0, X'7A510E9C4B2D61478E3F5A6B7C8DA040', X'7A510E9C4B2D61478E3F5A6B7C8DA040');
INSERT INTO _Story_DialogTakes VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA001', X'7A510E9C4B2D61478E3F5A6B7C8DA013', 'gateStory', 'Take', '', '', 'Rusted shut for years. They say its key was lost somewhere in the garden.', NULL, '', NULL, '', 0, 0, NULL, NULL);
INSERT INTO _Story_DialogTakes VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA001', X'7A510E9C4B2D61478E3F5A6B7C8DA014', 'askSafe', 'Response', 'Tobin', '', 'I found the old key. Do you know how to open the wall safe?', NULL, 'The safe?', NULL, '', 0, 0, X'7A510E9C4B2D61478E3F5A6B7C8DA041', X'7A510E9C4B2D61478E3F5A6B7C8DA041');
INSERT INTO _Story_DialogTakes VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA001', X'7A510E9C4B2D61478E3F5A6B7C8DA015', 'combination', 'Take', '', '', 'You found the old key! Then the safe is yours to open: three, one, four, one, five, nine.', NULL, '', NULL, '', 0, 0, NULL, NULL);
INSERT INTO _Story_DialogTakes VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA001', X'7A510E9C4B2D61478E3F5A6B7C8DA016', 'bye', 'Response', 'Tobin', '', 'Goodbye, Mara.', NULL, 'Goodbye.', NULL, '', 0, 0, NULL, NULL);
-- the tree: start -> greet -> askGate, askSafe, bye; askGate -> gateStory -> bye; askSafe ->
-- combination -> bye
INSERT INTO _Story_DialogTakeChildMapping VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA010', 'greet', 1);
INSERT INTO _Story_DialogTakeChildMapping VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA011', 'askGate', 1);
INSERT INTO _Story_DialogTakeChildMapping VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA011', 'askSafe', 2);
INSERT INTO _Story_DialogTakeChildMapping VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA011', 'bye', 3);
INSERT INTO _Story_DialogTakeChildMapping VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA012', 'gateStory', 1);
INSERT INTO _Story_DialogTakeChildMapping VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA014', 'combination', 1);
INSERT INTO _Story_DialogTakeChildMapping VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA013', 'bye', 1);
INSERT INTO _Story_DialogTakeChildMapping VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA015', 'bye', 1);
-- the guards: the gate is asked about until the key is found, the safe after that
INSERT INTO _Story_DialogConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA040', X'7A510E9C4B2D61478E3F5A6B7C8DA040', 'Not', '9c0e517a-2d4b-4761-8e3f-5a6b7c8da042');
INSERT INTO _Story_DialogConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA040', X'7A510E9C4B2D61478E3F5A6B7C8DA042', 'Atom', 'IsTaskClosed quest=OpenGardenGate task=FindKey');
INSERT INTO _Story_DialogConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA041', X'7A510E9C4B2D61478E3F5A6B7C8DA041', 'Atom', 'IsTaskClosed quest=OpenGardenGate task=FindKey');
-- what playing the takes does
INSERT INTO _Story_DialogActions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA011', 'UnlockQuest quest=OpenWallSafe');
INSERT INTO _Story_DialogActions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA013', 'PrintToJournal id=journal_mara_gate');
INSERT INTO _Story_DialogActions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA015', 'PrintToJournal id=journal_safe_combination');
-- a status row per take, none played yet
INSERT INTO _Story_DialogTakeStatus VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA010', 0, 'MaraTalk', 'start');
INSERT INTO _Story_DialogTakeStatus VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA011', 0, 'MaraTalk', 'greet');
INSERT INTO _Story_DialogTakeStatus VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA012', 0, 'MaraTalk', 'askGate');
INSERT INTO _Story_DialogTakeStatus VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA013', 0, 'MaraTalk', 'gateStory');
INSERT INTO _Story_DialogTakeStatus VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA014', 0, 'MaraTalk', 'askSafe');
INSERT INTO _Story_DialogTakeStatus VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA015', 0, 'MaraTalk', 'combination');
INSERT INTO _Story_DialogTakeStatus VALUES (X'7A510E9C4B2D61478E3F5A6B7C8DA016', 0, 'MaraTalk', 'bye');

-- Behaviour scripts. "_Scripts_ActionScripts" names each action script with its start statement
-- and the block of "_Scripts_Statements" that holds it; a statement of type "Action" holds action
-- texts joined by ";", a statement of another type lists statements of its block by GUID (text
-- form: the first group is the blob's first four bytes reversed). The chapter opens with
-- "TobinToTable": Tobin walks to the oil can on the cottage table; "MaraTurnsToTobin" is Mara's
-- turn towards him, a list of one statement.
CREATE TABLE '_Scripts_ActionScripts' ( "ScriptName" TEXT,"StatementRef" BLOB,"StatementBlock" BLOB);
CREATE TABLE '_Scripts_Statements' ( "StatementBlockGUID" BLOB,"StatementGUID" BLOB,"StatementContent" TEXT,"StatementType" TEXT);
INSERT INTO _Scripts_ActionScripts VALUES ('TobinToTable', X'8E01000000000000000000000000A011', X'8E01000000000000000000000000A010');
INSERT INTO _Scripts_ActionScripts VALUES ('MaraTurnsToTobin', X'8E01000000000000000000000000A021', X'8E01000000000000000000000000A020');
INSERT INTO _Scripts_Statements VALUES (X'8E01000000000000000000000000A010', X'8E01000000000000000000000000A011',
    'MoveToPosition who=Tobin target="Oil Can" dist=0.6', 'Action');
INSERT INTO _Scripts_Statements VALUES (X'8E01000000000000000000000000A020', X'8E01000000000000000000000000A021',
    '0000018e-0000-0000-0000-00000000a022', 'List');
INSERT INTO _Scripts_Statements VALUES (X'8E01000000000000000000000000A020', X'8E01000000000000000000000000A022',
    'DoTurnTo who=Mara target=Tobin', 'Action');
-- Taking the items: "TakeOilCan" picks up the oil can on the cottage table, "TakeRustyKey" the key
-- from the flower bed.
INSERT INTO _Scripts_ActionScripts VALUES ('TakeOilCan', X'8E0100000000000000000000000CA011', X'8E0100000000000000000000000CA010');
INSERT INTO _Scripts_ActionScripts VALUES ('TakeRustyKey', X'8E0100000000000000000000000CA021', X'8E0100000000000000000000000CA020');
INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000CA010', X'8E0100000000000000000000000CA011',
    'PickUp item="Oil Can"', 'Action');
INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000CA020', X'8E0100000000000000000000000CA021',
    'PickUp item="Rusty Key"', 'Action');
-- The cottage bell: "RingBell" rings it once, counted in the counter "BellRings", and starts the
-- timer "bell" of the ring's two seconds, which the story asks before the next ring.
INSERT INTO _Scripts_ActionScripts VALUES ('RingBell', X'8E0100000000000000000000000BE011', X'8E0100000000000000000000000BE010');
INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000BE010', X'8E0100000000000000000000000BE011',
    'SetTimerTo seconds=2 timer=bell;AddToCounter value=1 counter=BellRings', 'Action');
-- Picking up the oil can from wherever Tobin stands ("RunScript s=PickUpOilCan" on the console):
-- a list holding one "If" statement, which asks the condition block of "OilCanInReach" (a
-- "Condition" statement names its start condition, then its block); near the can he takes it at
-- once, else he walks to it first. Both branches share the one pick-up statement.
INSERT INTO _Scripts_ActionScripts VALUES ('PickUpOilCan.xml', X'8E0100000000000000000000000DA011', X'8E0100000000000000000000000DA010');
INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000DA010', X'8E0100000000000000000000000DA011',
    '0000018e-0000-0000-0000-0000000da012', 'List');
INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000DA010', X'8E0100000000000000000000000DA012',
    '0000018e-0000-0000-0000-0000000da013;0000018e-0000-0000-0000-0000000da014;0000018e-0000-0000-0000-0000000da015', 'If');
INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000DA010', X'8E0100000000000000000000000DA013',
    '0000018e-0000-0000-0000-0000000dc031;0000018e-0000-0000-0000-0000000dc030', 'Condition');
INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000DA010', X'8E0100000000000000000000000DA014',
    'PickUp item="Oil Can"', 'Action');
INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000DA010', X'8E0100000000000000000000000DA015',
    '0000018e-0000-0000-0000-0000000da016;0000018e-0000-0000-0000-0000000da014', 'List');
INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000DA010', X'8E0100000000000000000000000DA016',
    'MoveToPosition who=Tobin target="Oil Can" dist=0.6', 'Action');
-- The gate's cut-scene ("StartCutScene id=GateOpens ingame=true", when the oiled key opens it in
-- the garden): an in-game cut-scene with Tobin, on the clock "globalCutscene". Its opening names
-- him as the one who takes part (the others near the camera sleep meanwhile) and cuts to the
-- gate's camera (cutscenecameras.sql), which comes down the path facing the gate; Tobin turns to
-- the gate. Mara, who lives in the cottage, has no part in it on stage: gatescene.sql times the
-- scene anew with Tobin's thought, her voice from off stage and the fade.
INSERT INTO _Scripts_ActionScripts VALUES ('GateOpens', X'8E0100000000000000000000000EA011', X'8E0100000000000000000000000EA010');
INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000EA010', X'8E0100000000000000000000000EA011',
    'AddToCutscene entities=Tobin;SetCutsceneCamera camera=GateCamera cameraTarget=GardenGate;DoTurnTo who=Tobin target=GardenGate track=1;CutsceneWaitForTimer time=6', 'Action');

-- Condition scripts. "_Scripts_ConditionScripts" names each with its start condition and the block
-- of "_Scripts_Conditions" that holds it; a row is an "Atom" (one condition text), or an "Or",
-- "Not" or And ("And" or any other word) over GUIDs of its block. A script becomes an And over its
-- start condition. The conditions of Mara's behaviour are asked of Mara.
CREATE TABLE '_Scripts_ConditionScripts' ( "ScriptName" TEXT,"ConditionRef" BLOB,"ConditionBlock" BLOB);
CREATE TABLE '_Scripts_Conditions' ( "ConditionBlockGUID" BLOB,"ConditionGUID" BLOB,"ConditionContent" TEXT,"ConditionType" TEXT);
INSERT INTO _Scripts_ConditionScripts VALUES ('TobinIsNear', X'8E0100000000000000000000000DC011', X'8E0100000000000000000000000DC010');
INSERT INTO _Scripts_Conditions VALUES (X'8E0100000000000000000000000DC010', X'8E0100000000000000000000000DC011',
    'IsInRange target=Tobin range=2', 'Atom');
INSERT INTO _Scripts_ConditionScripts VALUES ('TobinHasGone', X'8E0100000000000000000000000DC021', X'8E0100000000000000000000000DC020');
INSERT INTO _Scripts_Conditions VALUES (X'8E0100000000000000000000000DC020', X'8E0100000000000000000000000DC021',
    '0000018e-0000-0000-0000-0000000dc022', 'Not');
INSERT INTO _Scripts_Conditions VALUES (X'8E0100000000000000000000000DC020', X'8E0100000000000000000000000DC022',
    'IsInRange target=Tobin range=3', 'Atom');
INSERT INTO _Scripts_ConditionScripts VALUES ('OilCanInReach', X'8E0100000000000000000000000DC031', X'8E0100000000000000000000000DC030');
INSERT INTO _Scripts_Conditions VALUES (X'8E0100000000000000000000000DC030', X'8E0100000000000000000000000DC031',
    'IsInRange entity=Tobin target="Oil Can" range=1', 'Atom');

-- State machines. "_Script_StateMachines" names each machine; "_Script_StateMachineStates" holds
-- its states (the first row of a machine is the state it opens in), each with the statement
-- blocks run on entering, every frame and on leaving (NULL: none); "_Script_StateTransitions"
-- leads out of a state (its "Id" is the machine's name, "_" and the state's name) into "ToState"
-- when its condition block holds, running its statements on the way. Mara's behaviour
-- "MaraGreets": idle until Tobin comes within 2, then she turns to him ("MaraTurnsToTobin"'s
-- block) and stays greeting until he is 3 away again.
CREATE TABLE '_Script_StateMachines' ( "Id" TEXT,"StartState" TEXT);
CREATE TABLE '_Script_StateMachineStates' ( "Id" TEXT,"MachineName" TEXT,"StateName" TEXT,"OnEntryStatementRef" BLOB,"OnEntryStatementBlock" BLOB,"OnFrameStatementRef" BLOB,"OnFrameStatementBlock" BLOB,"OnExitStatementRef" BLOB,"OnExitStatementBlock" BLOB);
CREATE TABLE '_Script_StateTransitions' ( "MachineName" TEXT,"StateName" TEXT,"ToState" TEXT,"ConditionRef" BLOB,"ConditionBlock" BLOB,"StatementRef" BLOB,"StatementBlock" BLOB);
INSERT INTO _Script_StateMachines VALUES ('MaraGreets', 'idle');
INSERT INTO _Script_StateMachineStates VALUES ('MaraGreets_idle', 'MaraGreets', 'idle', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO _Script_StateMachineStates VALUES ('MaraGreets_greeting', 'MaraGreets', 'greeting',
    X'8E01000000000000000000000000A021', X'8E01000000000000000000000000A020', NULL, NULL, NULL, NULL);
INSERT INTO _Script_StateTransitions VALUES ('MaraGreets', 'idle', 'greeting',
    X'8E0100000000000000000000000DC011', X'8E0100000000000000000000000DC010', NULL, NULL);
INSERT INTO _Script_StateTransitions VALUES ('MaraGreets', 'greeting', 'idle',
    X'8E0100000000000000000000000DC021', X'8E0100000000000000000000000DC020', NULL, NULL);

-- The lighthouse bell's clock: "WindBellClock" starts the timer "BellClock", three minutes of
-- game time until the next ring. Of the condition scripts, "BellClockRunOut" holds once that timer
-- has ended (the bell is due: "RingBell" and "WindBellClock" again), "BellRangTwice" once the
-- counter "BellRings" has counted two rings, which opens Mara's answer about the bell.
INSERT INTO _Scripts_ActionScripts VALUES ('WindBellClock', X'8E0100000000000000000000000BE021', X'8E0100000000000000000000000BE020');
INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000BE020', X'8E0100000000000000000000000BE021',
    'SetTimerTo seconds=180 timer=BellClock', 'Action');
INSERT INTO _Scripts_ConditionScripts VALUES ('BellRangTwice', X'8E0100000000000000000000000BC011', X'8E0100000000000000000000000BC010');
INSERT INTO _Scripts_Conditions VALUES (X'8E0100000000000000000000000BC010', X'8E0100000000000000000000000BC011',
    'CompareCounter counter=BellRings operator=greaterOrEqual value=2', 'Atom');
INSERT INTO _Scripts_ConditionScripts VALUES ('BellClockRunOut', X'8E0100000000000000000000000BC021', X'8E0100000000000000000000000BC020');
INSERT INTO _Scripts_Conditions VALUES (X'8E0100000000000000000000000BC020', X'8E0100000000000000000000000BC021',
    '0000018e-0000-0000-0000-0000000bc022', 'Not');
INSERT INTO _Scripts_Conditions VALUES (X'8E0100000000000000000000000BC020', X'8E0100000000000000000000000BC022',
    'TimerExists timerName=BellClock', 'Atom');

-- Combining. "_Template_Combines" lists each pair of items that may be used on each other (either
-- way round), what it hides and shows in the inventory and the actions it runs on Tobin;
-- "_Template_CombineTexts" what is said then, by the row's "CombineTextId", and what is said while
-- the row's conditions do not hold (the IsLocked text the first time, the IsStillLocked text
-- after). The oil can on the rusty key: the rusty key is hidden, the oiled key (carried hidden
-- already) shown. It may be done in the cottage or the garden, so it touches nothing of either
-- location: the gate's hotspot lights up with the task "OpenGate", in the garden.
CREATE TABLE '_Template_Combines' ( "CombineTextId" TEXT,"ItemA" TEXT,"ItemB" TEXT,"HideItemA" INTEGER,"HideItemB" INTEGER,"ResultItems" TEXT,"CombineActions" TEXT,"CombineConditions" TEXT);
INSERT INTO _Template_Combines VALUES ('oilTheKey', 'Oil Can', 'Rusty Key', 0, 1, 'Oiled Key',
    '',
    '');
CREATE TABLE '_Template_CombineTexts' ( "Id" TEXT,"CombineText" TEXT,"CombineSoundId" TEXT,"CombineSoundDelay" TEXT,"CombineIsLockedText" TEXT,"CombineIsLockedSoundId" TEXT,"CombineIsLockedSoundDelay" TEXT,"CombineIsStillLockedText" TEXT,"CombineIsStillLockedSoundId" TEXT,"CombineIsStillLockedSoundDelay" TEXT);
INSERT INTO _Template_CombineTexts VALUES ('oilTheKey', 'A few drops of oil, and the key turns again.', '', '', '', '', '', '', '', '');
-- The oiled key on the gate: the gate swings open (through "opening", creaking) and its blockade
-- leaves the navigation map, so that Tobin can walk through the gateway; then the gate's
-- cut-scene plays. The key stays in the lock: it leaves the bar, its work done.
INSERT INTO _Template_Combines VALUES ('openTheGate', 'Oiled Key', 'GardenGate', 1, 0, '',
    'ChangeState entity=GardenGate state=open;DeactivateBlockade objectName=GardenGate;StartCutScene id=GateOpens ingame=true',
    '');
INSERT INTO _Template_CombineTexts VALUES ('openTheGate', 'The oiled key turns, and the gate creaks open.', '', '', '', '', '', '', '', '');
-- The rusty key on the gate: a pair whose condition never holds, so it only answers with its
-- locked texts: not yet, then still not.
INSERT INTO _Template_Combines VALUES ('rustyKeyOnGate', 'Rusty Key', 'GardenGate', 0, 0, '',
    '',
    'False description="the rusty key never turns"');
INSERT INTO _Template_CombineTexts VALUES ('rustyKeyOnGate', '', '', '', 'Not yet. The key is far too rusty to turn: it wants a drop of oil first.', '', '', 'Still not. It needs oil first.', '', '');

-- The entry points: where a character stands who comes into a location through it, by the
-- location ("_Level") and the entry's name. Through the cottage door into the garden: the doorstep
-- behind the garden's start camera (-3.9, 0, -0.6), facing east into the garden; back through it:
-- just inside the door (2.2, 0, 1.4), facing into the room. A story text sends Tobin through with
-- "TransferEntity entityName=Tobin locationName=garden entryPointName=cottage_door".
CREATE TABLE '_Instance_Entry' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"EntryName" TEXT,"Transform" BLOB,"_Layers" TEXT);
INSERT INTO _Instance_Entry VALUES (X'9A1B2C3D4E5F60718293A4B5C6D7E801', 'garden_cottage_door', 'garden', 'cottage_door',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000009A9979C0000000009A9919BF0000803F', '');
INSERT INTO _Instance_Entry VALUES (X'9A1B2C3D4E5F60718293A4B5C6D7E802', 'cottage_garden_door', 'cottage', 'garden_door',
    X'0000000000000000000080BF00000000000000000000803F00000000000000000000803F000000000000000000000000CDCC0C40000000003333B33F0000803F', '');

-- The location set-ups: for each camera view ("CameraPath"; a set-up named after a whole area
-- serves every path whose name contains it) of a chapter ("Chapter", the group 0 to 7), who of
-- the characters is on stage ("HideNPCs": "none", the names of those hidden separated by ";",
-- or "all -" followed by the names of those who stay), whether they cast blob shadows and the
-- entry Tobin carries ("Id"). The sample's levels are no chapter of the story: their set-ups
-- are group 0's. Indoors everybody stays (the default); the view over the garden gate shows
-- the gate alone, without Mara.
CREATE TABLE '_Template_LocationSetup' ( "Id" TEXT PRIMARY KEY ON CONFLICT REPLACE,"CameraPath" TEXT,"Chapter" INTEGER,"HideNPCs" TEXT,"UsingBlobShadows" INTEGER,"IsDefaultSetting" INTEGER);
INSERT INTO _Template_LocationSetup VALUES ('cottage_inside', 'cottage', 0, 'none', 0, 1);
INSERT INTO _Template_LocationSetup VALUES ('garden_gate_view', 'garden_gate', 0, 'Mara', 1, 0);

-- The movies ("_Template_CutScenes"): a video cut-scene is started by its "Id" and plays
-- "movies:" + "Name"; "FinishActions" run once it has ended or was skipped (Escape or Space).
CREATE TABLE '_Template_CutScenes' ( "Id" TEXT,"Name" TEXT,"FinishActions" TEXT);
INSERT INTO _Template_CutScenes VALUES ('logo', 'quorrel.mpg', '');

-- The wall safe in the cottage, on the east wall south of the stove, facing into the room (-x):
-- the room's mesh holds its iron box (x 3.7 to 4, y 1 to 1.6, z -1 to -0.4); the door, the lock's
-- six number wheels and the handle are entities of their own, which the safe minigame finds by
-- name. Its lock area is the rectangle the first and the last wheel span in y and z (x is not
-- asked): the safe hangs on a wall of constant x, its wheels in a row along +z in name order at
-- one height.
-- The safe "Tresor", a state object ("Closed", "Opening", "Open", "Closing": the states of
-- gfxlib:cottage/safe.z2 and physics:cottage/safe.xml) standing at the middle of the box's front
-- (3.7, 1.3, -0.7); its hotspot tells the minigame whether its door is open. "Active": the player
-- may enter it. Once the letter is taken out of the open safe, the story's quest
-- "OpenWallSafe" closes it (below).
INSERT INTO _Categories VALUES ('Safe', 0, 0, '', '_Instance_Safe');
CREATE TABLE '_Instance_Safe' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"_Layers" TEXT,"State" TEXT,"Active" INTEGER,"ShowHotspot" INTEGER,"TooltipText" TEXT);
INSERT INTO _Instance_Safe VALUES (X'6A0C1E2F3041526374859606A7B8C901', 'tresor', 'cottage', 'Tresor', 'cottage/safe', 'cottage/safe',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000CDCC6C406666A63F333333BF0000803F', '', 'Closed', 1, 1, 'Wall safe');
-- The lock's six number wheels (Id "tresorrad"), "Tresorrad1" to "Tresorrad6" in a row along +z on
-- the door, 7 centimetres apart at the height 1.4, from z = -0.875 to -0.525: each a state object
-- of ten states "State0" to "State9" (gfxlib:cottage/safewheel.z2), the digit it shows, at 0 in a
-- new game. The minigame switches them on while it runs ("Active"), off otherwise.
INSERT INTO _Categories VALUES ('SafeWheel', 0, 0, '', '_Instance_SafeWheel');
CREATE TABLE '_Instance_SafeWheel' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"_Layers" TEXT,"State" TEXT,"Active" INTEGER,"TooltipText" TEXT);
INSERT INTO _Instance_SafeWheel VALUES (X'6A0C1E2F3041526374859606A7B8C911', 'tresorrad', 'cottage', 'Tresorrad1', 'cottage/safewheel', 'cottage/safewheel',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000AE4769403333B33F000060BF0000803F', '', 'State0', 0, 'Number wheel');
INSERT INTO _Instance_SafeWheel VALUES (X'6A0C1E2F3041526374859606A7B8C912', 'tresorrad', 'cottage', 'Tresorrad2', 'cottage/safewheel', 'cottage/safewheel',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000AE4769403333B33F7B144EBF0000803F', '', 'State0', 0, 'Number wheel');
INSERT INTO _Instance_SafeWheel VALUES (X'6A0C1E2F3041526374859606A7B8C913', 'tresorrad', 'cottage', 'Tresorrad3', 'cottage/safewheel', 'cottage/safewheel',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000AE4769403333B33FF6283CBF0000803F', '', 'State0', 0, 'Number wheel');
INSERT INTO _Instance_SafeWheel VALUES (X'6A0C1E2F3041526374859606A7B8C914', 'tresorrad', 'cottage', 'Tresorrad4', 'cottage/safewheel', 'cottage/safewheel',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000AE4769403333B33F713D2ABF0000803F', '', 'State0', 0, 'Number wheel');
INSERT INTO _Instance_SafeWheel VALUES (X'6A0C1E2F3041526374859606A7B8C915', 'tresorrad', 'cottage', 'Tresorrad5', 'cottage/safewheel', 'cottage/safewheel',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000AE4769403333B33FEC5118BF0000803F', '', 'State0', 0, 'Number wheel');
INSERT INTO _Instance_SafeWheel VALUES (X'6A0C1E2F3041526374859606A7B8C916', 'tresorrad', 'cottage', 'Tresorrad6', 'cottage/safewheel', 'cottage/safewheel',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000AE4769403333B33F666606BF0000803F', '', 'State0', 0, 'Number wheel');
-- The safe's handle "Griff", on the door below the wheels at (3.645, 1.17, -0.7): the minigame
-- opens the safe when it is pulled with the right digits shown.
INSERT INTO _Categories VALUES ('SafeHandle', 0, 0, '', '_Instance_SafeHandle');
CREATE TABLE '_Instance_SafeHandle' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"_Layers" TEXT,"TooltipText" TEXT);
INSERT INTO _Instance_SafeHandle VALUES (X'6A0C1E2F3041526374859606A7B8C921', 'griff', 'cottage', 'Griff', 'cottage/safehandle', 'cottage/safehandle',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000AE4769408FC2953F333333BF0000803F', '', 'Handle');
-- The camera trigger "SafeCamTrigger" on the floor before the safe at (2.05, 0, 0): a right
-- click on the safe switches it on ("TriggerActive", off in a new game) until the minigame starts,
-- and walks Tobin to the point the minigame takes 0.1 west and 0.7 north of it, (1.95, 0, -0.7):
-- straight before the lock, a metre behind the camera of the safe's view (cameras.sql), where the
-- anim-set object "SafeSet" stands. Tobin counts ("EntityFilter") only once he stands within
-- 0.55 m of "SafeSet", a little more than the half metre he may stop short of it: wherever in the
-- room he comes from, his body then keeps the near plane's breadth and more off that camera, and
-- stands behind it, out of its view. Its volume ("Shape" "box", centred on its place, the scales
-- of its "Transform" the edges: x 1.55 to 2.55, y -1 to 1, z -1 to 1) holds that ground; his
-- touch there turns the camera to the safe's view ("CameraPath" "cottage_safe_view", a set-up:
-- no axis, no blending) and puts the focus on the safe, which starts the minigame ("Triggered by
-- SafeCamTrigger!" on the console, its "_ID"). (Counted at his first touch of a volume round the
-- ground before the lock, he was taken to the lock a step from wherever he stood, or standing
-- where the camera stands, the view was drawn from inside him.) Leaving does nothing; it stays
-- switchable.
INSERT INTO _Attributes VALUES ('Shape', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('EntityFilter', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('OneWayTrigger', 'bool', 0, 1);
INSERT INTO _Attributes VALUES ('EnterActionActive', 'bool', 0, 1);
INSERT INTO _Attributes VALUES ('LeaveActionActive', 'bool', 0, 1);
INSERT INTO _Categories VALUES ('CameraTrigger', 0, 0, '', '_Instance_CameraTrigger');
CREATE TABLE '_Instance_CameraTrigger' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"_ID" TEXT,"Transform" BLOB,"_Layers" TEXT,"TriggerActive" INTEGER,"Shape" TEXT,"EntityFilter" TEXT,"CameraPath" TEXT,"PathAxis" TEXT,"RotDirection" TEXT,"CameraSpeed" REAL,"PathChangeTime" REAL,"Blending" INTEGER,"UseSplineCam" INTEGER,"EnterActionActive" INTEGER,"LeaveActionActive" INTEGER,"OneWayTrigger" INTEGER);
INSERT INTO _Instance_CameraTrigger VALUES (X'6A0C1E2F3041526374859606A7B8C931', 'safe_cam_trigger', 'cottage', 'SafeCamTrigger', 'SafeCamTrigger',
    X'0000803F00000000000000000000000000000000000000400000000000000000000000000000000000000040000000003333034000000000000000000000803F', '', 0,
    'box', 'IsEntity entity=Tobin;IsInRange target=SafeSet range=0.55', 'cottage_safe_view', 'NONE', 'Fast', 0.0, 0.0, 0, 0, 1, 0, 0);
-- The quest "Open the wall safe" opens when Mara first mentions the safe, in her greeting (its
-- dialog action "UnlockQuest"), or should Tobin find the safe open before she has (its
-- conditions: the safe "Opening" or "Open"); a quest that opened at the start would name a safe
-- nobody has spoken of yet. It
-- closes once the safe is open (the
-- minigame leaves it "Opening") and the letter is carried, and its closing sets the safe to
-- "Closing"; the minigame then puts its lock back and shuts it ("Closed"), and the safe is not
-- entered again.
INSERT INTO _Story_Tasks VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E05', 'OpenWallSafe', NULL, 'Open the wall safe', X'7A510E9C4B2D61478E3F5A6B7C8D9E51',
    'There is a wall safe in the cottage. Mara will know its combination.', X'7A510E9C4B2D61478E3F5A6B7C8D9E52', 'I took the letter out of the safe, and it closed again.', X'7A510E9C4B2D61478E3F5A6B7C8D9E53', '', NULL, 'Tresor',
    X'7A510E9C4B2D61478E3F5A6B7C8D9E29', X'7A510E9C4B2D61478E3F5A6B7C8D9E28', X'7A510E9C4B2D61478E3F5A6B7C8D9E39', X'7A510E9C4B2D61478E3F5A6B7C8D9E38', 'locked');
INSERT INTO _Story_TaskOpenConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E29', X'7A510E9C4B2D61478E3F5A6B7C8D9E39', 'Or', '9c0e517a-2d4b-4761-8e3f-5a6b7c8d9e49;9c0e517a-2d4b-4761-8e3f-5a6b7c8d9e4a');
INSERT INTO _Story_TaskOpenConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E29', X'7A510E9C4B2D61478E3F5A6B7C8D9E49', 'Atom', 'IsState object=Tresor state=Opening');
INSERT INTO _Story_TaskOpenConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E29', X'7A510E9C4B2D61478E3F5A6B7C8D9E4A', 'Atom', 'IsState object=Tresor state=Open');
INSERT INTO _Story_TaskCloseConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E28', X'7A510E9C4B2D61478E3F5A6B7C8D9E38', 'And', '9c0e517a-2d4b-4761-8e3f-5a6b7c8d9e45;9c0e517a-2d4b-4761-8e3f-5a6b7c8d9e48');
INSERT INTO _Story_TaskCloseConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E28', X'7A510E9C4B2D61478E3F5A6B7C8D9E45', 'Or', '9c0e517a-2d4b-4761-8e3f-5a6b7c8d9e46;9c0e517a-2d4b-4761-8e3f-5a6b7c8d9e47');
INSERT INTO _Story_TaskCloseConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E28', X'7A510E9C4B2D61478E3F5A6B7C8D9E46', 'Atom', 'IsState object=Tresor state=Opening');
INSERT INTO _Story_TaskCloseConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E28', X'7A510E9C4B2D61478E3F5A6B7C8D9E47', 'Atom', 'IsState object=Tresor state=Open');
INSERT INTO _Story_TaskCloseConditions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E28', X'7A510E9C4B2D61478E3F5A6B7C8D9E48', 'Atom', 'IsInInventory item=lagerliste');
INSERT INTO _Story_TaskCloseActions VALUES (X'7A510E9C4B2D61478E3F5A6B7C8D9E05', 'ChangeState entity=Tresor state=Closing');

-- What the quest log writes beside a task in each state it can be listed in: the open and closed
-- texts above, a text for a task not yet begun ("TaskLockedText", a column of the game's own:
-- the log lists those under its "Locked" tab and below a begun quest) and one for a failed task
-- (nothing in this story fails a task, but the log has a tab for them). Without them the log
-- would write the framework's "No text available for current State: ..." line.
ALTER TABLE _Story_Tasks ADD COLUMN "TaskLockedText" TEXT;
UPDATE _Story_Tasks SET TaskLockedText = 'Not begun yet: I have not had a look at the garden gate.',
    TaskFailedText = 'The garden gate stays shut.' WHERE TaskId = 'OpenGardenGate';
UPDATE _Story_Tasks SET TaskLockedText = 'Not begun yet: the gate comes first.',
    TaskFailedText = 'The key was never found.' WHERE TaskId = 'FindKey';
UPDATE _Story_Tasks SET TaskLockedText = 'Not begun yet: first the key must be found.',
    TaskFailedText = 'The key could not be oiled.' WHERE TaskId = 'OilKey';
UPDATE _Story_Tasks SET TaskLockedText = 'Not begun yet: the key must be oiled, and then to the gate in the garden.',
    TaskFailedText = 'The gate would not open.' WHERE TaskId = 'OpenGate';
UPDATE _Story_Tasks SET TaskLockedText = 'Not begun yet: perhaps Mara has something to tell about the cottage.',
    TaskFailedText = 'The wall safe stays shut.' WHERE TaskId = 'OpenWallSafe';

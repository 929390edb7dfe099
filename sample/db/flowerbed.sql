-- The garden's flower bed, where the rusty key lies hidden, as the player digs it up: built into
-- the world database after the other files.
--
-- The bed the garden draws ("garden/scenery": its slate border on the east and south, its leaves
-- and flowers) covers x -4 .. -0.9 and z 0 .. 3.1, the cottage's wall on its west. The key lies
-- out of sight in the soil near its east border, at (-1.3, 0, 1.5). The bed's anim-set object
-- stands at the key, turned so that its dig marker lies 0.8 east of it, at (-0.5, 0, 1.5) on the
-- grass outside the border, facing west into the bed: the same place as the kneel markers
-- ("FlowerBedKneel", animations.sql).

-- The key, hidden in the soil ("Visible": the items that lie in sight keep the column's 1) and
-- kept where it hides.
ALTER TABLE _Instance_Item ADD COLUMN "Visible" INTEGER DEFAULT 1;
UPDATE _Instance_Item SET Visible = 0,
    Transform = X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000006666A6BF000000000000C03F0000803F',
    KeyHidingPlace = X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000006666A6BF000000000000C03F0000803F'
    WHERE Id = 'rusty_key';
-- the dig's anim-set object at the key, its local -z (where "start_dig" lies) pointing east
UPDATE _Instance_AnimSetObject SET
    Transform = X'00000000000000000000803F00000000000000000000803F0000000000000000000080BF0000000000000000000000006666A6BF000000000000C03F0000803F'
    WHERE Id = 'flowerbed_set';

-- The dig: the key comes into Tobin's right hand at the pick-up's lowest frame (25) and into his
-- pocket at its end (36). The pick-up of the click below fills in the hot spots' actions as it
-- starts, as at the kitchen table: the key taken at the first, and at the second the click's own
-- action, which stops the bed taking clicks, so that it gives its key once.
UPDATE _Template_AnimScriptList SET HotSpot = 'Grab;Release', HotSpotFrames = '25;36',
    HotSpotDataID = 'FlowerBedGrab;FlowerBedRelease' WHERE AnimScriptID = 'DigInFlowerBed' AND ScriptState = 'dig';
UPDATE _Template_HotSpotDataTable SET HardPoint = 'forearm_r', Plug = 'yes', Unplug = 'no', Item = 'items/key'
    WHERE HotSpotDataID = 'FlowerBedGrab';
INSERT INTO _Template_HotSpotDataTable VALUES ('FlowerBedRelease', '', 'forearm_r', 'no', 'yes', 'items/key');

-- Click triggers ("ClickTrigger"): things a click sets the story going at, while they are
-- "Active" and Tobin stands within "PickingRange" of their position. A left click (and a double
-- click, which has no list of its own here) runs "LeftClickActions", a right click
-- "RightClickActions"; an action that names nobody acts on Tobin. "Physics" is the body the mouse
-- finds while the thing is active; "TooltipText" is the key of the name ("tables:locale.xml") it
-- shows while the mouse rests on it.
--
-- The flower bed, "FlowerBed", at the bed's middle (-2.45, 0, 1.5): a flat body over the soil
-- inside the border, which Tobin walks over as over the stepping stones. Its reach spans the
-- garden, so a click anywhere in it sends him to the dig marker; he kneels, digs the key up and
-- the bed goes quiet ("Active" 0, saved with the game). A right click has him say what he sees.
INSERT INTO _Categories VALUES ('ClickTrigger', 0, 0, '', '_Instance_ClickTrigger');
CREATE TABLE '_Instance_ClickTrigger' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"_Layers" TEXT,"Active" INTEGER,"OneWayTrigger" INTEGER,"PickingRange" REAL,"LeftClickActions" TEXT,"RightClickActions" TEXT,"DoubleClickActions" TEXT,"TooltipText" TEXT);
INSERT INTO _Instance_ClickTrigger VALUES (X'3C1D5E7F90A1B2C3D4E5F60718293A41', 'flower_bed', 'garden', 'FlowerBed', '', 'garden/flowerbed',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000CDCC1CC0000000000000C03F0000803F', '',
    1, 0, 20.0, 'DoPickUp who=Tobin item="Rusty Key" actions="SetActive entity=FlowerBed status=false"',
    'PrintOffText id=flowerBedLook', '', 'tooltip_flower_bed');
-- Space lights the bed while it takes clicks ("ShowHotspot"): the glow stands before its middle,
-- as seen from the camera.
ALTER TABLE _Instance_ClickTrigger ADD COLUMN "ShowHotspot" INTEGER;
UPDATE _Instance_ClickTrigger SET ShowHotspot = 1 WHERE Id = 'flower_bed';
INSERT INTO _Template_Offtext VALUES ('flowerBedLook', 'Marigolds and roses. The soil by the border looks freshly turned.',
    'mara_says', '0.0', 5, '');

-- The characters' animation states, footsteps and carried light in "The Keeper's Cottage",
-- built into the world database after the other files.

-- The attributes these rows hold, for readers of the database that do not define them.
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
-- at (-1, 0, -2.5), "IsLight", lit warm yellow through "_Template_LightSetup" (its row by the
-- lamp's "Id"): range 4 metres, a flame that flickers a little.
ALTER TABLE _Instance_Item ADD COLUMN "IsLight" INTEGER DEFAULT 0;
INSERT INTO _Instance_Item ("Guid", "Id", "_Level", "Name", "Graphics", "Physics", "Transform", "EntityTriggerRadius",
    "_Layers", "Inventory", "InventoryHide", "InventoryVisibility", "Combineable", "PickUpGraphics", "MouseCursor",
    "IsLight")
  VALUES (X'2C803D9E7F30614CBD0E9F807B6C5D11', 'cottage_lamp_item', 'cottage', 'Storm Lamp', 'items/lamp', '',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000000080BF00000000000020C00000803F',
    0.0, '', 0, 0, 0, 0, 'items/lamp', 'items/lamp', 1);
CREATE TABLE '_Template_LightSetup' ( "CorrespondingItemId" TEXT,"LightColor" BLOB,"LightIntensity" REAL,"LightRange" REAL,"LightCastShadows" INTEGER,"LightShadowIntensity" REAL,"LightFlickerEnable" INTEGER,"LightFlickerFrequency" REAL,"LightFlickerIntensity" REAL,"LightFlickerPosition" REAL,"LightGraphicRessource" TEXT);
INSERT INTO _Template_LightSetup VALUES ('cottage_lamp_item', X'0000803F6666663FCDCC0C3F0000803F', 1.5, 4.0, 0, 0.5, 1, 6.0,
    0.15, 0.1, 'items/lamp');

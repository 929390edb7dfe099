-- The world reacts to the player: the doors that lead out of a location ("ClickExit").
--
-- The door between the cottage and the garden, once on each side: a click on it walks Tobin to
-- within "PickingRange" of the door's foot, the screen darkens, and the other location loads
-- with him at its entry ("TargetLevel", "TargetEntry"; the entries are the rows of
-- "_Instance_Entry"). "Active": the door takes clicks; "Cursor" the cursor shown over it. The
-- rows stand on the floor at the doorway, the body the mouse finds ("Physics") a metre up. The
-- cottage's room draws its door; the garden shows the cottage's east wall with the door in it
-- ("garden/cottagedoor", scenery west of the doorstep).
INSERT INTO _Categories VALUES ('ClickExit', 0, 0, '', '_Instance_ClickExit');
CREATE TABLE '_Instance_ClickExit' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Graphics" TEXT,"Physics" TEXT,"Transform" BLOB,"_Layers" TEXT,"TargetLevel" TEXT,"TargetEntry" TEXT,"PickingRange" REAL,"Active" INTEGER,"LocationBlendingScript" TEXT,"Cursor" TEXT);
-- the cottage's door in the east wall (x = 4, z 1 .. 2) out to the garden's doorstep
INSERT INTO _Instance_ClickExit VALUES (X'3C1D5E7F90A1B2C3D4E5F60718293A01', 'cottage_garden_door', 'cottage', 'CottageDoor', '', 'exits/door',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000009A997940000000000000C03F0000803F', '',
    'garden', 'cottage_door', 1.2, 1, '', 'Exit');
-- the same door seen from the garden, west of the doorstep, back into the cottage
INSERT INTO _Instance_ClickExit VALUES (X'3C1D5E7F90A1B2C3D4E5F60718293A02', 'garden_cottage_door', 'garden', 'GardenDoor', '', 'exits/door',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000CDCC8CC0000000009A9919BF0000803F', '',
    'cottage', 'garden_door', 1.2, 1, '', 'Exit');
INSERT INTO _Instance__Environment VALUES (X'1B7F3C8D6E2F5A4BAC9D8E7F6A5B4C21', 'garden_cottage_wall', 'garden', 'garden/cottagedoor', '',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000CDCC8CC0000000009A9919BF0000803F', 'garden_cottage_wall', '', '');

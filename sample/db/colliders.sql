-- Walls the story takes away: collide objects, an invisible body ("Physics", the composite of
-- physics:<Physics>.xml) that stands in the level until a story action
-- ("SetActiveCollideState entity=<Name> collideActive=false") takes it out; the console says so
-- with its "Name". "CollideObjectActive" keeps whether it stands, so that a saved game brings a
-- wall taken away back taken away.
--
-- The shut garden gate's wall, "GateWall": a box where the shut leaves are, at the gate's place,
-- (0, 0, 3.8), so that Tobin is not pushed through the gate's leaves while it is shut. The
-- navigation blockade keeps his walks out of the gateway; the wall keeps his body out. Opening
-- the gate with the oiled key takes it away.
INSERT INTO _Categories VALUES ('CollideObject', 0, 0, '', '_Instance_CollideObject');
CREATE TABLE '_Instance_CollideObject' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Physics" TEXT,"Transform" BLOB,"_Layers" TEXT,"CollideObjectActive" INTEGER);
INSERT INTO _Instance_CollideObject VALUES (X'4EA25FB09152836EDF20B1A29D8E7F81', 'garden_gate_wall', 'garden', 'GateWall', 'garden/gatewall',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000333373400000803F', '',
    1);
UPDATE _Template_Combines SET CombineActions = CombineActions || ';SetActiveCollideState entity=GateWall collideActive=false'
    WHERE CombineTextId = 'openTheGate';

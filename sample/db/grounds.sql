-- The grounds of "The Keeper's Cottage", built into the world database after world.sql: what a
-- character's footsteps walk on. A ground entity (category "GroundMeshes") is a static body of
-- collide meshes ("Physics", a composite of physics:grounds/) laid over the level's floor, and
-- its "GroundTypeName" is the first part of the names of the footstep cues played on it
-- ("wood_hoch_kurz", "gravel_runter_lang", ...: the sound bank's footstep cues). The step ray
-- looks for these bodies straight down from a character's feet; the mouse ray and the walk
-- targets pass through them, so they change nothing of where a click walks.

-- The attribute these rows hold, for readers of the database that do not define it.
INSERT INTO _Attributes VALUES ('GroundTypeName', 'string', 1, 1);

INSERT INTO _Categories VALUES ('GroundMeshes', 0, 0, '', '_Instance_GroundMeshes');
CREATE TABLE '_Instance_GroundMeshes' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Physics" TEXT,"Transform" BLOB,"GroundTypeName" TEXT,"_Layers" TEXT);
-- the cottage's plank floor: wood
INSERT INTO _Instance_GroundMeshes VALUES (X'6AD580E3C48516194253E4D5C0B1A201', 'cottage_floor', 'cottage', 'cottage_floor', 'grounds/cottage',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F', 'wood', '');
-- the garden's ground with its path from the door to the gate: gravel
INSERT INTO _Instance_GroundMeshes VALUES (X'6AD580E3C48516194253E4D5C0B1A202', 'garden_ground', 'garden', 'garden_ground', 'grounds/garden',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F', 'gravel', '');

-- The cut-scene cameras of "The Keeper's Cottage", built into the world database after
-- colliders.sql. A cut-scene camera (category "CutsceneCamera") shoots an in-game cut-scene: a
-- story text of the scene cuts to it ("SetCutsceneCamera camera=<Name> cameraTarget=<Name>"), it
-- takes the view and the player's input for the scene's length and gives both back to the game
-- camera at its end. It comes along its path ("AnimPath", played once: "AnimLoop" 0) and, with
-- a target, always faces it. Its "CutsceneScript" stays empty: a camera that names a scene
-- starts that scene itself when it is cut to, and the scene that cuts to it would begin anew.
-- "CameraVertFieldOfView" is its angle of view in radians, "CameraAspectRatio" its picture's.

INSERT INTO _Attributes VALUES ('CutsceneScript', 'string', 0, 1);

INSERT INTO _Categories VALUES ('CutsceneCamera', 0, 0, '', '_Instance_CutsceneCamera');
CREATE TABLE '_Instance_CutsceneCamera' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Transform" BLOB,"AnimPath" TEXT,"AnimLoop" INTEGER,"CutsceneScript" TEXT,"CameraVertFieldOfView" REAL,"CameraAspectRatio" REAL,"_Layers" TEXT);
-- The garden gate's camera, "GateCamera": it comes down the gravel path from (1.5, 2.4, -3) to
-- (0.7, 1.9, -2) in ten seconds (export:anims/gatecamera.zax2), standing at its start until it
-- is cut to. Facing the gate's foot from there, it keeps Tobin at the lock (0, 0, 3.1) in the
-- picture from head to foot, and the open gate and the path beyond over his shoulder.
INSERT INTO _Instance_CutsceneCamera VALUES (X'4EA25FB09152836EDF20B1A29D8E7F91', 'garden_gate_camera', 'garden', 'GateCamera',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000C03F9A991940000040C00000803F',
    'export:anims/gatecamera.zax2', 0, '', 0.9, 1.3333334, '');


-- The game cameras of "The Keeper's Cottage", built into the world database after grounds.sql.
-- A game camera (category "GameCamera") is the camera the game's camera manager drives; its row
-- names the camera path or set-up it starts on ("CameraPath") and how it follows Tobin there
-- ("PathAxis": the world axis along which the camera keeps his coordinate, "NONE" for none;
-- "UseSplineCam": along the B-spline through the markers rather than the line between them;
-- "Blending" and the times: how it changes over). It claims the camera focus ("CameraFocus"):
-- its category starts after the start cameras', so it holds the view from the first frame. The
-- manager keeps its state in these columns, and a saved game with it.
-- A camera marker (category "CameraMarker") with an "Index" of 0 or more is a point of the path
-- named by its "Path"; with -1 it is a set-up of its own, named by its "Name". Each gives the
-- camera's offset from the path ("CameraOffset"), the offset of the point it looks at from
-- Tobin's eyes ("FocusOffset"), how much the camera sways with the sea ("WavingFactor"; 0
-- indoors), its field of view in degrees and whom it looks at ("FocusEntity", "PC": Tobin).

-- The attributes these rows hold, for readers of the database that do not define them.
INSERT INTO _Attributes VALUES ('CameraPath', 'string', 1, 1);
INSERT INTO _Attributes VALUES ('PathAxis', 'string', 1, 1);
INSERT INTO _Attributes VALUES ('RotDirection', 'string', 1, 1);
INSERT INTO _Attributes VALUES ('CameraSpeed', 'float', 1, 1);
INSERT INTO _Attributes VALUES ('Blending', 'bool', 1, 1);
INSERT INTO _Attributes VALUES ('UseSplineCam', 'bool', 1, 1);
INSERT INTO _Attributes VALUES ('UseFocusBlending', 'bool', 1, 1);
INSERT INTO _Attributes VALUES ('FocusBlendingTime', 'float', 1, 1);
INSERT INTO _Attributes VALUES ('BlendingTime', 'float', 1, 1);
INSERT INTO _Attributes VALUES ('PathChangeTime', 'float', 1, 1);
INSERT INTO _Attributes VALUES ('Path', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('Index', 'int', 0, 1);
INSERT INTO _Attributes VALUES ('FocusOffset', 'vector3', 0, 1);
INSERT INTO _Attributes VALUES ('WavingFactor', 'float', 0, 1);
INSERT INTO _Attributes VALUES ('FocusEntity', 'string', 0, 1);
INSERT INTO _Attributes VALUES ('BackUpTransform', 'matrix44', 1, 1);
INSERT INTO _Attributes VALUES ('BackUpTransformFlag', 'bool', 1, 1);

INSERT INTO _Categories VALUES ('CameraMarker', 0, 0, '', '_Instance_CameraMarker');
CREATE TABLE '_Instance_CameraMarker' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Name" TEXT,"Transform" BLOB,"Path" TEXT,"Index" INTEGER,"CameraOffset" BLOB,"FocusOffset" BLOB,"WavingFactor" REAL,"FieldOfView" REAL,"FocusEntity" TEXT,"_Layers" TEXT);
-- the cottage: one set-up high in the south-west corner, under the beams, a metre in from the
-- west and the south walls, where the start camera stands (-3, 2, 3); its view is wide (70
-- degrees up and down) and the point it looks at follows Tobin, 1.25 m to the east and to the
-- north of him, into the room: from the corner the whole room lies in one quarter turn, so
-- wherever he stands the view takes in the room's middle, and from the middle the table, the
-- garden door, the safe and Mara. An offset that pointed away from the room turned the view along
-- the west wall, with no floor in sight that led back. A set-up 15 cm from the walls looked along
-- the west wall so closely that the wall's plaster filled a third of the picture like a flat slab
-- and hid Tobin standing against it; from a metre off the wall recedes with its window. While he
-- stands by the door it looks where the start camera does
INSERT INTO _Instance_CameraMarker VALUES (X'7BE691F4D5962720536405E6D1C2B301', 'cottage_table_view', 'cottage', 'cottage_table_view',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000000040C000000040000040400000803F', '', -1, X'000000000000000000000000', X'0000A03FCDCC8CBF0000A0BF', 0.0, 70.0, 'PC', '');
-- the cottage's safe: a set-up close in front of the lock, a little above it, that the safe's
-- camera trigger switches to; the safe holds the focus then, and the point looked at is the
-- middle of the lock (the wheels over the handle) on the door's front, just in front of the safe's
-- own place; narrow, so that the six wheels fill a good part of the view. Tobin stands a metre
-- behind it meanwhile (the safe's camera trigger, world.sql), out of its view
INSERT INTO _Instance_CameraMarker VALUES (X'7BE691F4D5962720536405E6D1C2B305', 'cottage_safe_view', 'cottage', 'cottage_safe_view',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000CDCC3C403333B33F333333BF0000803F', '', -1, X'000000000000000000000000', X'AE4761BD0000000000000000', 0.0, 45.0, 'PC', '');
-- the garden: a path of three markers from the door, past the flower bed, to the east fence; the
-- camera keeps Tobin's x, about 3 m north of the line and 2.6 to 2.8 m high, over the north fence,
-- and looks down past him south towards the gate, with a wide view (70 degrees up and down); at
-- either end the point it looks at lies 0.8 m towards the garden's middle, so that the lawn's
-- middle stays in the picture while he stands by the door, by the east fence or right under the
-- camera; it sways with the sea
INSERT INTO _Instance_CameraMarker VALUES (X'7BE691F4D5962720536405E6D1C2B302', 'garden_path_door', 'garden', 'garden_path_door',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000000040C0000000009A9919BF0000803F', 'garden_path', 0, X'9A9919BF66662640000040C0', X'CDCC4C3F6666A6BF0000C03F', 2.0, 70.0, 'PC', '');
INSERT INTO _Instance_CameraMarker VALUES (X'7BE691F4D5962720536405E6D1C2B303', 'garden_path_bed', 'garden', 'garden_path_bed',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000000000003F000000009A9999BF0000803F', 'garden_path', 1, X'9A9999BE33333340666626C0', X'000000006666A6BF6666E63F', 2.0, 70.0, 'PC', '');
INSERT INTO _Instance_CameraMarker VALUES (X'7BE691F4D5962720536405E6D1C2B304', 'garden_path_fence', 'garden', 'garden_path_fence',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F0000000000006040000000009A9919BF0000803F', 'garden_path', 2, X'9A9919BF66662640000040C0', X'CDCC4CBF6666A6BF0000C03F', 2.0, 70.0, 'PC', '');

INSERT INTO _Categories VALUES ('GameCamera', 0, 0, '', '_Instance_GameCamera');
CREATE TABLE '_Instance_GameCamera' ( "Guid" BLOB PRIMARY KEY ON CONFLICT REPLACE,"Id" TEXT,"_Level" TEXT,"Transform" BLOB,"FieldOfView" REAL,"CameraFocus" INTEGER,"CameraPath" TEXT,"PathAxis" TEXT,"RotDirection" TEXT,"CameraSpeed" REAL,"Blending" INTEGER,"UseSplineCam" INTEGER,"UseFocusBlending" INTEGER,"FocusBlendingTime" REAL,"BlendingTime" REAL,"PathChangeTime" REAL,"_Layers" TEXT);
-- the cottage's camera starts on the set-up, the garden's on the path, following Tobin along x
-- on the spline; both first stand where the start cameras do, looking where they look
INSERT INTO _Instance_GameCamera VALUES (X'7BE691F4D5962720536405E6D1C2B311', 'cottage_game_camera', 'cottage',
    X'EC78E73E000000802758643F000000006E32443E35067A3F76E2C6BD000000009F035FBF8BF55B3EB311E23E00000000000040C000000040000040400000803F', 70.0, 1, 'cottage_table_view', 'NONE', 'Fast', 0.0, 0, 0, 0, 0.0, 0.0, 0.0, '');
INSERT INTO _Instance_GameCamera VALUES (X'7BE691F4D5962720536405E6D1C2B312', 'garden_game_camera', 'garden',
    X'439A26BF00000000A45E423F00000000A94E0A3EB4EA7B3F2219ED3D00000000FE443FBF5329363EFEF123BF00000000666666C09A99D93F9A9919BF0000803F', 60.0, 1, 'garden_path', 'X', 'Fast', 0.0, 0, 1, 0, 0.0, 0.0, 0.0, '');

-- The garden's looks sway with the sea about the camera manager's wave: it keeps each one's
-- unswayed transform in "BackUpTransform" once "BackUpTransformFlag" is set (at the first start).
ALTER TABLE _Instance_AmbienceBubble ADD COLUMN "BackUpTransformFlag" INTEGER DEFAULT 0;
ALTER TABLE _Instance_AmbienceBubble ADD COLUMN "BackUpTransform" BLOB;

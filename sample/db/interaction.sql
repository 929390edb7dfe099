-- What a click means in "The Keeper's Cottage", built into the world database after
-- animations.sql.

-- The default interactions: when a left click lands on an entity that offers several
-- interactions, the one whose action class comes first in this list runs ("Id" is all that is
-- read; the rows count in their order). Taking a thing comes before talking, talking before
-- examining it; looking is the right button's and comes last. Without any of these the first
-- interaction the entity offers runs. A category of its own with only a template table: no
-- entity is made from it.
INSERT INTO _Categories VALUES ('defaultactions', 0, 1, '_Template_defaultactions', '');
CREATE TABLE '_Template_defaultactions' ( "Id" TEXT PRIMARY KEY ON CONFLICT REPLACE);
INSERT INTO _Template_defaultactions VALUES ('Actions::DoPickUp');
INSERT INTO _Template_defaultactions VALUES ('Actions::Talk');
INSERT INTO _Template_defaultactions VALUES ('Actions::ExamineItem');
INSERT INTO _Template_defaultactions VALUES ('Actions::Look');

-- The mouse cursors, one row per kind in the order of the mouse-cursor manager's kinds (row i is
-- kind i: so no key that could reorder them): standard, walk, look, talk, look-and-take, take,
-- combine, turn, exit, stairs and the combine cursor while an item hangs at the mouse. Each
-- names its brush of the GUI skin (the cursor sheet, "scripts:gui.tcl"), the same on a display
-- 800 pixels wide ("BrushName800": brushes are drawn at their pixel size on any display), and
-- its hot spot as a share of the cursor's size: the arrows' tips at the top left, the pictures'
-- middles.
CREATE TABLE '_Template_MouseCursor' ( "Id" TEXT,"BrushName" TEXT,"BrushName800" TEXT,"OffsetX" REAL,"OffsetY" REAL);
INSERT INTO _Template_MouseCursor VALUES ('Standard', 'cursor_standard', 'cursor_standard', 0.0, 0.0);
INSERT INTO _Template_MouseCursor VALUES ('Walk', 'cursor_walk', 'cursor_walk', 0.5, 0.5);
INSERT INTO _Template_MouseCursor VALUES ('Look', 'cursor_look', 'cursor_look', 0.5, 0.5);
INSERT INTO _Template_MouseCursor VALUES ('Talk', 'cursor_talk', 'cursor_talk', 0.5, 0.5);
INSERT INTO _Template_MouseCursor VALUES ('LookGrab', 'cursor_lookgrab', 'cursor_lookgrab', 0.5, 0.5);
INSERT INTO _Template_MouseCursor VALUES ('Grab', 'cursor_grab', 'cursor_grab', 0.5, 0.5);
INSERT INTO _Template_MouseCursor VALUES ('Combine', 'cursor_combine', 'cursor_combine', 0.5, 0.5);
INSERT INTO _Template_MouseCursor VALUES ('Turn', 'cursor_turn', 'cursor_turn', 0.5, 0.5);
INSERT INTO _Template_MouseCursor VALUES ('Exit', 'cursor_exit', 'cursor_exit', 0.5, 0.5);
INSERT INTO _Template_MouseCursor VALUES ('Stairs', 'cursor_stairs', 'cursor_stairs', 0.5, 0.5);
INSERT INTO _Template_MouseCursor VALUES ('CombineWithItem', 'cursor_combinewithitem', 'cursor_combinewithitem', 0.0, 0.0);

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

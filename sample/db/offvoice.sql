-- What the narrator says in "The Keeper's Cottage", built into the world database after
-- grounds.sql.

-- The narrator's lines ("_Template_Offtext"), started by PrintOffText by their "Id". A line of
-- several pages separates them by "|" and names one speech cue and one delay (seconds) per
-- page, both separated by ";"; a line on screen is replaced only by one of at least its
-- "OfftextPriority". Tobin's two-page remark on the oil can: the first page with Mara's voice
-- and half a second's pause, the second with the bell and a second's pause.
CREATE TABLE '_Template_Offtext' ( "Id" TEXT PRIMARY KEY ON CONFLICT REPLACE,"Offtext" TEXT,"SoundID" TEXT,"SoundDelay" TEXT,"OfftextPriority" INTEGER,"TextStyle" TEXT);
INSERT INTO _Template_Offtext VALUES ('oilCanPages', 'An old oil can, dented at the spout.|There is still a little oil in it.',
    'mara_says;bell', '0.5;1', 5, '');

-- The look-at remarks. An entity's instance row names its remark by "LookAtTextId"; the remark
-- is the row of that "Id" in the look-at table of its category ("_Template_LookAtTexts_" and the
-- category's name). "SpeechOn" 0 makes a remark silent. "<empty>" says nothing.
ALTER TABLE _Instance_Item ADD COLUMN "LookAtTextId" TEXT;
UPDATE _Instance_Item SET LookAtTextId = 'oilCanLook' WHERE Id = 'oil_can';
UPDATE _Instance_Item SET LookAtTextId = 'letterLook' WHERE Id = 'letter';
-- The story's things name themselves while the mouse rests on them ("TooltipText", shown through
-- the narrator's tooltip line).
ALTER TABLE _Instance_Item ADD COLUMN "TooltipText" TEXT;
UPDATE _Instance_Item SET TooltipText = 'Oil Can' WHERE Id = 'oil_can';
UPDATE _Instance_Item SET TooltipText = 'Rusty Key' WHERE Id = 'rusty_key';
UPDATE _Instance_Item SET TooltipText = 'Oiled Key' WHERE Id = 'oiled_key';
UPDATE _Instance_Item SET TooltipText = 'Letter' WHERE Id = 'letter';
CREATE TABLE '_Template_LookAtTexts_Item' ( "Id" TEXT PRIMARY KEY ON CONFLICT REPLACE,"LookAtText" TEXT,"SpeechOn" INTEGER,"SoundID" TEXT,"SoundDelay" TEXT,"ExaminedLookAtText" TEXT,"ExaminedTextSoundId" TEXT,"ExaminedTextSoundDelay" TEXT,"PickUpText" TEXT,"PickUpSoundId" TEXT,"PickUpSoundDelay" TEXT,"TooltipText" TEXT);
INSERT INTO _Template_LookAtTexts_Item VALUES ('oilCanLook', 'An oil can.', 1, 'mara_says', '0.0',
    'An oil can, with a little oil left.', 'mara_says', '0.0', 'I will take it along.', 'dummy', '0.0', 'Oil Can');
INSERT INTO _Template_LookAtTexts_Item VALUES ('letterLook', '<empty>', 0, '', '', '<empty>', '', '', '', '', '', 'Letter');

-- Mara's remarks, by the look-at table of her category: what Tobin says on looking at her, and
-- what he says once she has told him about the gate (ChangeLookAtText id=maraAfterGate
-- entityName=Mara). She carries her remark and her tooltip with her, so that a change outlives
-- the level in a saved game.
ALTER TABLE _Instance_NPC ADD COLUMN "LookAtTextId" TEXT;
ALTER TABLE _Instance_NPC ADD COLUMN "LookAtText" TEXT;
ALTER TABLE _Instance_NPC ADD COLUMN "LookAtTextSoundId" TEXT;
ALTER TABLE _Instance_NPC ADD COLUMN "TooltipText" TEXT;
UPDATE _Instance_NPC SET LookAtTextId = 'maraLook', LookAtText = 'Mara, the keeper of the lighthouse.',
    LookAtTextSoundId = 'mara_says', TooltipText = 'Mara' WHERE Id = 'mara';
CREATE TABLE '_Template_LookAtTexts_NPC' ( "Id" TEXT PRIMARY KEY ON CONFLICT REPLACE,"LookAtText" TEXT,"SpeechOn" INTEGER,"SoundID" TEXT,"SoundDelay" TEXT,"TooltipText" TEXT);
INSERT INTO _Template_LookAtTexts_NPC VALUES ('maraLook', 'Mara, the keeper of the lighthouse.', 1, 'mara_says', '0.0', 'Mara');
INSERT INTO _Template_LookAtTexts_NPC VALUES ('maraAfterGate', 'Mara knows every hinge of this place.', 1, 'mara_says', '0.5', 'Mara');

-- The letter in the cottage's wall safe takes clicks once the safe is open: a body the mouse finds
-- on the floor of the safe's box (behind the shut door it is out of the mouse's reach), which the
-- pick-up takes away with the letter.
UPDATE _Instance_Item SET Physics = 'items/letter' WHERE Id = 'letter';
UPDATE _Template_Item SET Physics = 'items/letter' WHERE Id = 'letter';

-- Taking it out of the safe: the safe's anim-set object "SafeSet" on the floor straight before the
-- lock, 1.75 m into the room (1.95, 0, -0.7), where the minigame has Tobin stand and its camera
-- trigger counts him (world.sql): he takes the letter from where he worked the lock, behind the
-- camera of the safe's view, which shows the open safe and no part of him. (Stood 0.8 m before
-- the safe, he stood where that camera stands, and the view was drawn from inside him.) Its
-- script "TakeFromSafe" plays one pick-up ("Aufheben") and takes the letter at its lowest frame
-- (hot spot "Grab", frame 25).
INSERT INTO _Instance_AnimSetObject VALUES (X'6A1C2E3F4B5D6E7F8091A2B3C4D5E703', 'safe_set', 'cottage', 'SafeSet', 'cottage/safeset',
    X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F000000009A99F93F00000000333333BF0000803F',
    'TakeFromSafe', '');
INSERT INTO _Template_AnimScriptList VALUES ('TakeFromSafe', 'take', 'Aufheben', 'Grab', '25', 'SafeGrab', 1, 0, 0, '', 0, 0.2);
INSERT INTO _Template_HotSpotDataTable VALUES ('SafeGrab', '', '', '', '', '');
UPDATE _Instance_Item SET AnimSetObject = 'SafeSet', ScriptState = 'take' WHERE Id = 'letter';

-- The letter in the cottage's wall safe takes clicks once the safe is open: a body the mouse finds
-- on the floor of the safe's box (behind the shut door it is out of the mouse's reach), which the
-- pick-up takes away with the letter.
UPDATE _Instance_Item SET Physics = 'items/letter' WHERE Id = 'letter';
UPDATE _Template_Item SET Physics = 'items/letter' WHERE Id = 'letter';

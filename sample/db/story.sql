-- How Mara's dialog looks and sounds in "The Keeper's Cottage", built into the world database
-- after verbs.sql.

-- Mara's lines are drawn in her own colour ("TextColor", a warm orange) in the dialog bar.
ALTER TABLE _Instance_NPC ADD COLUMN "TextColor" BLOB;
UPDATE _Instance_NPC SET TextColor = X'0000803F9A99193FCDCC4C3E0000803F' WHERE Id = 'mara';

-- Her takes speak with her voice ("mara_says"), and their texts carry the dialog bar's markup:
-- the safe's combination cannot be skipped ("<NoESC>"), and Tobin's goodbye is said under his
-- breath ("<i>", no talking animation). Tobin has no voice of his own.
--
-- The bar keeps a line on the screen for its speech and the seconds of its time tag ("<t:"
-- seconds ">"). The sample's speech is a stand-in tone of 0.4 seconds, not a voice reading the
-- line, so every take and answer carries a tag that leaves it up long enough to be read: a
-- second and a half, and a second for every fifteen letters of the line, the tone included.
-- A right click still skips a line (all but the combination).
UPDATE _Story_DialogTakes SET TakeSound = 'mara_says', TakeSoundActiv = 1
    WHERE TakeId IN ('greet', 'gateStory', 'combination');
UPDATE _Story_DialogTakes SET TakeText = '<t:8.7>Good day, Tobin. What brings you to my cottage? Not the old keeper''s wall safe, I hope: only I know its numbers.'
    WHERE TakeId = 'greet';
UPDATE _Story_DialogTakes SET TakeText = '<t:6.1>Rusted shut for years. They say its key was lost somewhere in the garden.'
    WHERE TakeId = 'gateStory';
UPDATE _Story_DialogTakes SET TakeText = '<NoESC><t:7.1>You found the old key! Then the safe is yours to open: three, one, four, one, five, nine.'
    WHERE TakeId = 'combination';
UPDATE _Story_DialogTakes SET TakeText = '<t:3.8>What happened to the garden gate?' WHERE TakeId = 'askGate';
UPDATE _Story_DialogTakes SET TakeText = '<t:5.5>I found the old key. Do you know how to open the wall safe?'
    WHERE TakeId = 'askSafe';
UPDATE _Story_DialogTakes SET TakeText = '<i><t:2.5>Goodbye, Mara.</i>' WHERE TakeId = 'bye';

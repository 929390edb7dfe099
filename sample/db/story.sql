-- How Mara's dialog looks and sounds in "The Keeper's Cottage", built into the world database
-- after verbs.sql.

-- Mara's lines are drawn in her own colour ("TextColor", a warm orange) in the dialog bar.
ALTER TABLE _Instance_NPC ADD COLUMN "TextColor" BLOB;
UPDATE _Instance_NPC SET TextColor = X'0000803F9A99193FCDCC4C3E0000803F' WHERE Id = 'mara';

-- Her takes speak with her voice ("mara_says", 0.4 s), and their texts carry the dialog bar's
-- markup: the gate's story stays a second longer on screen ("<t:1>"), the safe's combination
-- cannot be skipped ("<NoESC>"), and Tobin's goodbye is said under his breath ("<i>", no
-- talking animation). Tobin has no voice of his own: his answers stay on screen for the seconds
-- of their time tags.
UPDATE _Story_DialogTakes SET TakeSound = 'mara_says', TakeSoundActiv = 1
    WHERE TakeId IN ('greet', 'gateStory', 'combination');
UPDATE _Story_DialogTakes SET TakeText = '<t:1>Rusted shut for years. They say its key was lost somewhere in the garden.'
    WHERE TakeId = 'gateStory';
UPDATE _Story_DialogTakes SET TakeText = '<NoESC>You found my key! Then the safe is yours to open: three, one, four, one, five, nine.'
    WHERE TakeId = 'combination';
UPDATE _Story_DialogTakes SET TakeText = '<t:1.5>What happened to the garden gate?' WHERE TakeId = 'askGate';
UPDATE _Story_DialogTakes SET TakeText = '<t:2>I found the old key. Do you know how to open the wall safe?'
    WHERE TakeId = 'askSafe';
UPDATE _Story_DialogTakes SET TakeText = '<i><t:1>Goodbye, Mara.</i>' WHERE TakeId = 'bye';

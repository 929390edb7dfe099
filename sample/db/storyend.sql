-- The end of "The Keeper's Cottage", built into the world database after flowerbed.sql.
--
-- The oiled key opens the garden gate and its cut-scene plays ("GateOpens", world.sql). Once the
-- scene is over, the story closes with "TheStoryEnds": Tobin writes his last journal entry, his
-- closing line stands on the screen while it is read (92 letters: 7.6 seconds), he has a few
-- more at the open gate (he may walk about), and fifteen seconds of game time after the scene the
-- game is left for the main menu by the story's quit ("DoQuit"). The game is over then: the menu's "Continue" stays off,
-- in this run and, through the profile's "GameOver", in the next, until a new game is started.
--
-- The scene hands the script over at its end: the action marked "executeafter" is kept out of the
-- scene's time line and runs when the scene finishes. The script runs on the action manager,
-- which keeps it in a saved game: a game saved while the closing line stands (the in-game menu
-- pauses the game time the wait counts) ends the same way when it is loaded.
INSERT INTO _Template_Journal VALUES ('journal_story_end',
    'Beyond the open gate the path runs down to the lighthouse. My stay at the keeper''s cottage is over.', '', 0);
-- Tobin's closing line: no cue, so it stands for its reading time; above every other line's
-- priority.
INSERT INTO _Template_Offtext VALUES ('off_story_end',
    'The gate is open at last, and the way to the sea with it. Here my story of the cottage ends.',
    '', '0.0', 9, '');
INSERT INTO _Scripts_ActionScripts VALUES ('TheStoryEnds', X'8E0100000000000000000000000FE011', X'8E0100000000000000000000000FE010');
INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000FE010', X'8E0100000000000000000000000FE011',
    'PrintToJournal id=journal_story_end;PrintOffText id=off_story_end;WaitAction duration=15;DoQuit', 'Action');
-- the gate's scene ends the story: its script gains the hand-over as its last action
UPDATE _Scripts_Statements SET StatementContent = StatementContent || ';RunActionScript script=TheStoryEnds executeafter=true'
    WHERE StatementGUID = X'8E0100000000000000000000000EA011';

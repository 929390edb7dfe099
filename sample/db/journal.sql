-- Tobin's journal in "The Keeper's Cottage", built into the world database after cameras.sql.
-- One row per entry the story can add ("_Template_Journal"), named by PrintToJournal's "id": a
-- new game opens the journal with "log_k01_01a"; the quest "Open the garden gate" adds one entry
-- when it opens, one per sub-task it closes (find the key, oil the key, open the gate) and one
-- when it is done; Mara's answers add the last two. An empty "BackgroundTexture" takes one of
-- the journal's three default pages; "NumPictures" 0 shows the text alone, 1 the picture with the
-- text below it (a name ending in '1', or in neither digit) or above it ('2'), 2 the picture
-- alone, its entry's text unwritten: every entry here has words to show, so none has two; the
-- pictures come from sample/textures/journal.txt. The safe's combination is drawn above Mara's
-- words.
CREATE TABLE '_Template_Journal' ( "Id" TEXT PRIMARY KEY ON CONFLICT REPLACE,"JournalText" TEXT,"BackgroundTexture" TEXT,"NumPictures" INTEGER);
INSERT INTO _Template_Journal VALUES ('log_k01_01a', 'I have come to the keeper''s cottage by the lighthouse. Mara keeps it now.', '', 0);
INSERT INTO _Template_Journal VALUES ('journal_gate_shut', 'The garden gate is rusted shut. There must be a key somewhere.', '', 0);
INSERT INTO _Template_Journal VALUES ('journal_key_found', 'I found a rusty key in the flower bed, too rusty to turn. A drop of oil might free it: there was an oil can on Mara''s table.', 'textures:journal/key_links1.dds', 1);
INSERT INTO _Template_Journal VALUES ('journal_key_oiled', 'A little oil from the can, and the key turns freely again. Now for the garden gate.', '', 0);
INSERT INTO _Template_Journal VALUES ('journal_gate_open', 'The oiled key opened the garden gate.', 'textures:journal/gate_links2.dds', 1);
INSERT INTO _Template_Journal VALUES ('journal_gate_done', 'The way beyond the garden gate is open at last.', 'textures:gui/tb_links_v2.dds', 0);
INSERT INTO _Template_Journal VALUES ('journal_mara_gate', 'Mara says the gate has been rusted shut for years, and that its key was lost somewhere in the garden.', '', 0);
INSERT INTO _Template_Journal VALUES ('journal_safe_combination', 'Mara told me the combination of the wall safe.', 'textures:journal/combination_links.dds', 1);

-- The lighthouse bell's clock, built into the world database after the other files: the bell
-- rings every three minutes, wherever Tobin is, and once it has rung twice he notes it in his
-- journal (the counter of its rings in a condition).
--
-- A ring is heard: "RingBell" (world.sql) counts it, and whoever rings it plays the bell's cue
-- too (the bell rope's remark speaks with it already); the garden path's trigger does now.
UPDATE _Instance_Trigger SET EnterActions = 'RunActionScript script=RingBell;PlaySound soundName=bell belongsToSubsystem=Effect'
    WHERE Id = 'garden_path_bell';

-- The clock is Tobin's behaviour ("LighthouseBell"), as he is the one character in every
-- location; it only winds the clock, rings and writes, and leaves his walks to the player.
-- "starting": a clock still running (a loaded game, a new location) goes on as it was; without
-- one (a new game) it is wound ("WindBellClock": three minutes). "waiting": when the clock has
-- run out ("BellClockRunOut") the bell rings and the clock is wound again. "ringing": after the
-- second ring ("BellRangTwice") the journal has its entry (written once), then back to waiting.
ALTER TABLE _Instance_PC ADD COLUMN "Behaviour" TEXT DEFAULT '';
UPDATE _Instance_PC SET Behaviour = 'LighthouseBell' WHERE Id IN ('tobin', 'tobin_garden');
INSERT INTO _Script_StateMachines VALUES ('LighthouseBell', 'starting');
INSERT INTO _Script_StateMachineStates VALUES ('LighthouseBell_starting', 'LighthouseBell', 'starting', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO _Script_StateMachineStates VALUES ('LighthouseBell_waiting', 'LighthouseBell', 'waiting', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO _Script_StateMachineStates VALUES ('LighthouseBell_ringing', 'LighthouseBell', 'ringing', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO _Script_StateTransitions VALUES ('LighthouseBell', 'starting', 'waiting',
    X'8E0100000000000000000000000BF011', X'8E0100000000000000000000000BF010', NULL, NULL);
INSERT INTO _Script_StateTransitions VALUES ('LighthouseBell', 'starting', 'waiting',
    X'8E0100000000000000000000000BF021', X'8E0100000000000000000000000BF020',
    X'8E0100000000000000000000000BE021', X'8E0100000000000000000000000BE020');
INSERT INTO _Script_StateTransitions VALUES ('LighthouseBell', 'waiting', 'ringing',
    X'8E0100000000000000000000000BC021', X'8E0100000000000000000000000BC020',
    X'8E0100000000000000000000000BF031', X'8E0100000000000000000000000BF030');
INSERT INTO _Script_StateTransitions VALUES ('LighthouseBell', 'ringing', 'waiting',
    X'8E0100000000000000000000000BC011', X'8E0100000000000000000000000BC010',
    X'8E0100000000000000000000000BF041', X'8E0100000000000000000000000BF040');
INSERT INTO _Script_StateTransitions VALUES ('LighthouseBell', 'ringing', 'waiting',
    X'8E0100000000000000000000000BF021', X'8E0100000000000000000000000BF020', NULL, NULL);
-- the conditions: the clock runs; always
INSERT INTO _Scripts_ConditionScripts VALUES ('BellClockRunning', X'8E0100000000000000000000000BF011', X'8E0100000000000000000000000BF010');
INSERT INTO _Scripts_Conditions VALUES (X'8E0100000000000000000000000BF010', X'8E0100000000000000000000000BF011',
    'TimerExists timerName=BellClock', 'Atom');
INSERT INTO _Scripts_ConditionScripts VALUES ('Always', X'8E0100000000000000000000000BF021', X'8E0100000000000000000000000BF020');
INSERT INTO _Scripts_Conditions VALUES (X'8E0100000000000000000000000BF020', X'8E0100000000000000000000000BF021',
    'True description="always"', 'Atom');
-- the statements on the way: a ring, heard, with the bell's flash over the bell rope by the gate
-- (tables:effects.xml; nothing flashes where the rope is not, in the cottage), and the clock
-- wound again; the journal's entry
INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000BF030', X'8E0100000000000000000000000BF031',
    'RunActionScript script=RingBell;PlaySound soundName=bell belongsToSubsystem=Effect;PlayVisualEffect effect=bell_flash target=BellRope offX=0 offY=2.2 offZ=0;RunActionScript script=WindBellClock', 'Action');
INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000BF040', X'8E0100000000000000000000000BF041',
    'PrintToJournal id=journal_bell_twice', 'Action');
INSERT INTO _Template_Journal VALUES ('journal_bell_twice', 'The lighthouse bell has rung twice since I came. It must keep the hours for the boats.', '', 0);


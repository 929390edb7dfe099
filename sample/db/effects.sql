-- The sample's visual effects where the story happens, built into the world database after the
-- other files (the bell's flash comes with its clock, bell.sql; the gate's dust with its
-- cut-scene, gatescene.sql).

-- The rusty key comes out of the flower bed in a puff of dust (tables:effects.xml), as Tobin's
-- hand takes it at the dig's lowest frame.
UPDATE _Template_HotSpotDataTable SET HotSpotActions = 'PickUp item="Rusty Key";PlayVisualEffect effect=dust_puff target=FlowerBed offX=1.15 offY=0 offZ=0'
    WHERE HotSpotDataID = 'FlowerBedGrab';

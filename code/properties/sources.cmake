target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/actionplayerproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/behaviourproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/scriptproperty.cc
)
# The talk side of characters
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dialog/talkproperty.cc
)
# The hotspots of the things the player can interact with
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/interaction/hotspotproperty.cc
)
# What a character's footsteps walk on
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/audio/groundtypesoundproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/audio/soundobjectproperty.cc
)
# The items the player can take and put down
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/item/portable.cc
)
# The game camera and the markers
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/camera/vekcameraproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/camera/vekcutscenecameraproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/camera/vekvideocameraproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/location/vekmarkerproperty.cc
)
# The characters: animation states, physics freezing and body switch, skins and visibility,
# hard-point attachments, blob shadows; the lamp a character carries
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/character/blobshadowgraphicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/vekactoranimationproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/vekactorgraphicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/vekactorphysicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/vekchargfxattachmentproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/item/characterlightproperty.cc
)
# Transfers between locations and onto markers
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/location/vektransferableproperty.cc
)
# Exits: the doors and paths out of a location, their clicks, and the entries they lead to
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/location/exitproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/location/clickexitproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/location/entryproperty.cc
)
# The game's lights and ambience regions, which story actions switch
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/location/veklightproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/location/vekambiencebubbleproperty.cc
)
# Triggers: the volume and filter they share, and the camera trigger
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/trigger/triggervolume.cc
  ${CMAKE_CURRENT_LIST_DIR}/trigger/cameratriggerproperty.cc
)
# Area triggers: story actions when beings enter, stay in or leave a volume, always or on a timer
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/trigger/arealists.cc
  ${CMAKE_CURRENT_LIST_DIR}/trigger/triggerproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/trigger/timedtriggerproperty.cc
)
# Triggers the player clicks: action lists, and spots Tobin walks to before a script runs
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/trigger/clicktriggerproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/trigger/labyrinthtriggerproperty.cc
)
# Anim-set objects: where characters stand to play the animations they offer
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/anim/animsetproperty.cc
)
# The verbs on things: look (with its close-up), combine and examine; the player character's mark
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/interaction/lookproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/interaction/vekcombineproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/interaction/vekitemexamineproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/vekpcproperty.cc
)
# Carried things and small bodies: the item's looks and body, collision objects, bodies that
# follow "Active", the game's input focus property and the waypoints of paths
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/item/vekitemgraphicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/item/vekitemphysicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/collideobject/vekcollideobjectphysicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/location/clickphysicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/vekinputproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/location/waypointproperty.cc
)

target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/actionplayerproperty.cc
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
)
# Transfers between locations and onto markers
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/location/vektransferableproperty.cc
)

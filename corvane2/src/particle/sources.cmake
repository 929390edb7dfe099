target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zparticle2emitter.cc
  ${CMAKE_CURRENT_LIST_DIR}/zparticleserver2.cc
)

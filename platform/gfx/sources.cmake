target_sources(brinholt_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gfxtypes.cc
  ${CMAKE_CURRENT_LIST_DIR}/glformat.cc
  ${CMAKE_CURRENT_LIST_DIR}/system.cc
  ${CMAKE_CURRENT_LIST_DIR}/device.cc
  ${CMAKE_CURRENT_LIST_DIR}/device_state.cc
  ${CMAKE_CURRENT_LIST_DIR}/device_draw.cc
  ${CMAKE_CURRENT_LIST_DIR}/resource.cc
  ${CMAKE_CURRENT_LIST_DIR}/buffer.cc
  ${CMAKE_CURRENT_LIST_DIR}/texture.cc
  ${CMAKE_CURRENT_LIST_DIR}/query.cc
  ${CMAKE_CURRENT_LIST_DIR}/program.cc
  ${CMAKE_CURRENT_LIST_DIR}/dds.cc
  ${CMAKE_CURRENT_LIST_DIR}/effectfile.cc
  ${CMAKE_CURRENT_LIST_DIR}/effect.cc
  ${CMAKE_CURRENT_LIST_DIR}/image.cc
  ${CMAKE_CURRENT_LIST_DIR}/imagefile.cc
  ${CMAKE_CURRENT_LIST_DIR}/line.cc
  ${CMAKE_CURRENT_LIST_DIR}/shapes.cc
  ${CMAKE_CURRENT_LIST_DIR}/font.cc
  ${CMAKE_CURRENT_LIST_DIR}/fontatlas.cc
  ${CMAKE_CURRENT_LIST_DIR}/fontface.cc
  ${CMAKE_CURRENT_LIST_DIR}/sprite.cc
  ${CMAKE_CURRENT_LIST_DIR}/textlayout.cc
  ${CMAKE_CURRENT_LIST_DIR}/surfacefile.cc
)
target_link_libraries(brinholt_platform PRIVATE PkgConfig::EPOXY PkgConfig::STB PkgConfig::FONTS)

target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zarg.cc
  ${CMAKE_CURRENT_LIST_DIR}/zclass.cc
  ${CMAKE_CURRENT_LIST_DIR}/zcmd.cc
  ${CMAKE_CURRENT_LIST_DIR}/zcmdproto.cc
  ${CMAKE_CURRENT_LIST_DIR}/zcmdprotonative.cc
  ${CMAKE_CURRENT_LIST_DIR}/zcrashdump.cc
  ${CMAKE_CURRENT_LIST_DIR}/zdefaultloghandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/zenv.cc
  ${CMAKE_CURRENT_LIST_DIR}/zenv_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zheap.cc
  ${CMAKE_CURRENT_LIST_DIR}/zkernelserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zlog.cc
  ${CMAKE_CURRENT_LIST_DIR}/zloghandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmemory.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmodules.cc
  ${CMAKE_CURRENT_LIST_DIR}/zprofiler.cc
  ${CMAKE_CURRENT_LIST_DIR}/zref.cc
  ${CMAKE_CURRENT_LIST_DIR}/zremoteserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zrefcounted.cc
  ${CMAKE_CURRENT_LIST_DIR}/zroot.cc
  ${CMAKE_CURRENT_LIST_DIR}/zroot_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zstatvalue.cc
  ${CMAKE_CURRENT_LIST_DIR}/zstrutil.cc
  ${CMAKE_CURRENT_LIST_DIR}/zthread.cc
  ${CMAKE_CURRENT_LIST_DIR}/ztimeserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/ztimeserver_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zwin32loghandler.cc
)

# zheap.cc defines the process's operator new and delete. Under a checker's runtime (the address
# checks of make memcheck and make fuzz, the thread checks of make tsan) the runtime's own
# operators win at link time, and every caller reaches them through the link table. Clang inlines
# a function into the callers of its own unit all the same: in a batch with zheap.cc, the kernel's
# sources took and gave back the engine's blocks while the rest of the process used the runtime's,
# and one heap's blocks were freed into the other. So the allocator is a unit of its own, and
# clang too is told that its global functions may be replaced, so that the file's own new
# expressions call the operators the process resolves, as GCC's do.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/zheap.cc PROPERTIES
  SKIP_UNITY_BUILD_INCLUSION ON
  COMPILE_OPTIONS $<$<CXX_COMPILER_ID:Clang>:-fsemantic-interposition>)

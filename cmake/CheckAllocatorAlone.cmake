# Checks that the engine's global operator new and delete are defined in an object compiled from
# their own source alone (see corvane2/src/kernel/sources.cmake for why):
#   cmake -DNM=<nm> -DOBJECTS="<object>|<object>|..." -DSOURCE=zheap.cc -P CheckAllocatorAlone.cmake
# OBJECTS lists the engine library's objects, separated by "|". The object of a source compiled
# alone is named after it (".../zheap.cc.o"); a batch's is not (".../unity_2_cxx.cxx.o").

string(REPLACE "|" ";" objects "${OBJECTS}")
# operator new, new[], delete and delete[], plain forms: the others live beside them
set(operators _Znwm _Znam _ZdlPv _ZdaPv)

set(definers)
foreach(object ${objects})
  execute_process(COMMAND ${NM} --defined-only --extern-only ${object}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE failed ERROR_VARIABLE error)
  if(failed)
    message(FATAL_ERROR "${NM} cannot read ${object}: ${error}")
  endif()
  foreach(operator ${operators})
    if(symbols MATCHES " [TW] ${operator}\n")
      list(APPEND definers ${object})
      break()
    endif()
  endforeach()
endforeach()

if(NOT definers)
  message(FATAL_ERROR "No object of the engine library defines the global operator new and delete.")
endif()
foreach(object ${definers})
  get_filename_component(name ${object} NAME)
  if(NOT name STREQUAL "${SOURCE}.o")
    message(FATAL_ERROR "${object} defines the global operator new or delete but is not compiled "
      "from ${SOURCE} alone: the sources beside it can inline the engine's operators where a "
      "checker's runtime serves every other caller.")
  endif()
endforeach()
message(STATUS "The global operators are defined in ${definers} alone.")

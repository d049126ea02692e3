# Installs the build into an empty prefix and runs the installed game headless from that prefix,
# outside the source and build trees: the one executable must carry everything it needs.
#   cmake -D BUILD_DIR=... -D PREFIX=... -P install_test.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed (${failed})")
endif()

file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
if(NOT installed STREQUAL "bin/pordalvenque")
  message(FATAL_ERROR "installed [${installed}]; expected bin/pordalvenque alone")
endif()

execute_process(COMMAND "${PREFIX}/bin/pordalvenque" --headless --frames 10
                WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the installed game failed (${failed})")
endif()

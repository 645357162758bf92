# Configures a small parent project that takes this one in with
# add_subdirectory, without the GUI and with Qt out of reach: it needs no Qt,
# and the parent's empty build type stays empty. With --chart's module asked
# for, Qt is needed again.
# cmake -DSOURCE=<this project> -DWORK=<scratch folder> -P subproject_test.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/parent")
file(WRITE "${WORK}/parent/CMakeLists.txt"
     "cmake_minimum_required(VERSION 3.21)\nproject(Parent LANGUAGES CXX)\nadd_subdirectory(\"${SOURCE}\" orvella)\n")

function(configure build result)
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}/parent" -B "${WORK}/${build}" -DORVELLA_GUI=OFF
                          -DCMAKE_BUILD_TYPE= -DQt6_DIR=${WORK}/no-qt -DCMAKE_FIND_PACKAGE_PREFER_CONFIG=ON
                          -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${status} PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

configure(plain status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "without the GUI the configure failed:\n${err}")
endif()
file(STRINGS "${WORK}/plain/CMakeCache.txt" type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT type STREQUAL "CMAKE_BUILD_TYPE:STRING=")
  message(FATAL_ERROR "the parent's build type became: ${type}")
endif()

configure(chart status -DORVELLA_CHART=ON)
if(status EQUAL 0)
  message(FATAL_ERROR "the chart module was configured without Qt")
endif()
file(REMOVE_RECURSE "${WORK}")

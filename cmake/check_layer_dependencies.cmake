# cmake -DCOMPILER=<c++> -DINCLUDES=<dir|dir...> -DFORM_DIR=<dir> -DFOLDER=<folder>
#       [-DMAY_INCLUDE=<folder,...>] [-DSTAMP=<file>] -P check_layer_dependencies.cmake
# The check of a layer that includes no Qt Widgets and no window: every
# source and header under <FORM_DIR>/<FOLDER> is handed to the compiler for
# its own list of what it includes (-M: every header, however it is written
# and however deep, a relative "../core/frmmen.h" as well as one through
# another header; -MG lists a header it cannot find as written). The check
# fails when that list holds a Qt Widgets header or a header of a form/
# folder that is neither FOLDER nor one of MAY_INCLUDE; writes STAMP when
# nothing does.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" MAY_INCLUDE "${MAY_INCLUDE}")
string(REPLACE "|" ";" INCLUDES "${INCLUDES}")
set(include_flags)
foreach(dir IN LISTS INCLUDES)
  if(dir)
    list(APPEND include_flags "-I${dir}")
  endif()
endforeach()
cmake_path(SET form NORMALIZE "${FORM_DIR}")
string(REGEX REPLACE "/$" "" form "${form}")
file(GLOB_RECURSE files ${FORM_DIR}/${FOLDER}/*.cpp ${FORM_DIR}/${FOLDER}/*.h)
set(refused 0)
foreach(file IN LISTS files)
  file(RELATIVE_PATH shown ${FORM_DIR}/.. ${file})
  get_filename_component(here ${file} DIRECTORY)
  execute_process(
    COMMAND ${COMPILER} -std=c++20 -x c++ -M -MG ${include_flags} ${file}
    WORKING_DIRECTORY ${here}
    OUTPUT_VARIABLE listed ERROR_VARIABLE failed RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${shown}: the compiler listed no dependencies: ${failed}")
    math(EXPR refused "${refused} + 1")
    continue()
  endif()
  # "object.o: a.cpp b.h \<newline> c.h": the names after the colon
  string(REGEX REPLACE "^[^:]*:" "" listed "${listed}")
  string(REGEX REPLACE "\\\\\n" " " listed "${listed}")
  string(REGEX REPLACE "[ \t\r\n]+" ";" listed "${listed}")
  set(widgets_told FALSE)
  foreach(dep IN LISTS listed)
    if(NOT dep OR dep STREQUAL file)
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${dep}")
      set(dep "${here}/${dep}")
    endif()
    cmake_path(SET dep NORMALIZE "${dep}")
    if(dep MATCHES "(^|/)QtWidgets(/|$)")
      if(NOT widgets_told)  # the first of them names the fault
        message(SEND_ERROR "${shown} includes Qt Widgets (${dep}): form/${FOLDER} includes no Qt Widgets")
        math(EXPR refused "${refused} + 1")
        set(widgets_told TRUE)
      endif()
      continue()
    endif()
    string(FIND "${dep}" "${form}/" at)
    if(NOT at EQUAL 0)
      continue()
    endif()
    file(RELATIVE_PATH inside ${form} ${dep})
    string(REGEX MATCH "^[^/]+" other "${inside}")
    if(other STREQUAL FOLDER OR other IN_LIST MAY_INCLUDE)
      continue()
    endif()
    if(MAY_INCLUDE)
      string(REPLACE ";" ", " allowed "${MAY_INCLUDE}")
    else()
      set(allowed "no other folder")
    endif()
    message(SEND_ERROR "${shown} includes form/${inside}: form/${FOLDER} includes no window folder "
                       "(it may include ${allowed})")
    math(EXPR refused "${refused} + 1")
  endforeach()
endforeach()
if(refused GREATER 0)
  message(FATAL_ERROR "form/${FOLDER}: ${refused} include(s) break its layer")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()

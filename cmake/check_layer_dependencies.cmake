# cmake -DCOMPILER=<c++> -DINCLUDES=<dir|dir...> -DFORM_DIR=<dir> -DFOLDER=<folder>
#       [-DMAY_INCLUDE=<folder,...>] [-DPENDING=<header,...>] [-DSTAMP=<file>]
#       -P check_layer_dependencies.cmake
# The check of a layer that includes no Qt Widgets and no window: every
# source and header under <FORM_DIR>/<FOLDER> is handed to the compiler for
# its own list of what it includes (-M: every header, however it is written
# and however deep, a relative "../core/frmmen.h" as well as one through
# another header; -MG lists a header it cannot find as written). The check
# fails when that list holds a Qt Widgets header, a header of the window
# layers of platform/ (platform/ui/, platform/report/, platform/devices/,
# platform/server/, found through an include folder of INCLUDES or written
# so and not found) or a header of a form/ folder that is neither FOLDER
# nor one of MAY_INCLUDE; writes STAMP when nothing does. PENDING names
# platform headers (platform/ui/program.h) the layer still includes, each a
# known fault to remove: that header alone passes, and one that nothing
# includes any more is named so that it is taken off the list.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" MAY_INCLUDE "${MAY_INCLUDE}")
string(REPLACE "," ";" PENDING "${PENDING}")
set(window_layers "platform/(ui|report|devices|server)/")
set(pending_seen)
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
  set(layer_told FALSE)
  foreach(dep IN LISTS listed)
    if(NOT dep OR dep STREQUAL file)
      continue()
    endif()
    # a header of a window layer, as written (not found) or found through
    # an include folder
    set(layer_header)
    if(NOT IS_ABSOLUTE "${dep}" AND dep MATCHES "^${window_layers}")
      set(layer_header "${dep}")
    endif()
    if(NOT IS_ABSOLUTE "${dep}")
      set(dep "${here}/${dep}")
    endif()
    cmake_path(SET dep NORMALIZE "${dep}")
    if(NOT layer_header)
      foreach(dir IN LISTS INCLUDES)
        if(NOT dir)
          continue()
        endif()
        cmake_path(SET root NORMALIZE "${dir}/")
        string(FIND "${dep}" "${root}" at)
        if(at EQUAL 0)
          string(LENGTH "${root}" n)
          string(SUBSTRING "${dep}" ${n} -1 inside)
          if(inside MATCHES "^${window_layers}")
            set(layer_header "${inside}")
            break()
          endif()
        endif()
      endforeach()
    endif()
    if(layer_header)
      if(layer_header IN_LIST PENDING)
        list(APPEND pending_seen "${layer_header}")
      elseif(NOT layer_told)  # the first of them names the fault
        message(SEND_ERROR "${shown} includes ${layer_header}: form/${FOLDER} includes no window layer "
                           "(platform/ui, platform/report, platform/devices, platform/server)")
        math(EXPR refused "${refused} + 1")
        set(layer_told TRUE)
      endif()
      continue()
    endif()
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
foreach(header IN LISTS PENDING)
  if(NOT header IN_LIST pending_seen)
    message(WARNING "form/${FOLDER} no longer includes ${header}: take it off the layer's pending headers")
  endif()
endforeach()
if(refused GREATER 0)
  message(FATAL_ERROR "form/${FOLDER}: ${refused} include(s) break its layer")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()

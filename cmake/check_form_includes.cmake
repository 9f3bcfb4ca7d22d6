# cmake -DFORM_DIR=<dir> -DFOLDER=<folder> -DMAY_INCLUDE=<folder,...>
#       [-DPENDING=<header,...>] [-DNO_WINDOWS=ON] [-DSTAMP=<file>] -P check_form_includes.cmake
# Fails when a source under <FORM_DIR>/<FOLDER> includes form/<X>/ for an X
# that is neither FOLDER nor one of MAY_INCLUDE, unless the header is one of
# PENDING (form/<X>/<name>.h, an include still to be removed), and, with
# NO_WINDOWS true, when a source defines a window; writes STAMP when none
# does.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" MAY_INCLUDE "${MAY_INCLUDE}")
string(REPLACE "," ";" PENDING "${PENDING}")
file(GLOB_RECURSE files ${FORM_DIR}/${FOLDER}/*.cpp ${FORM_DIR}/${FOLDER}/*.h)
set(refused 0)
foreach(file IN LISTS files)
  file(RELATIVE_PATH shown ${FORM_DIR}/.. ${file})
  if(NO_WINDOWS)
    file(STRINGS ${file} windows REGEX "^[ \t]*TAVRIN_FORM_DEFINE\\(")
    if(windows)
      message(SEND_ERROR "${shown} defines a window: form/${FOLDER} holds no window")
      math(EXPR refused "${refused} + 1")
    endif()
  endif()
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]form/")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "form/([^/\">]+)/[^\">]*" included "${line}")
    set(other ${CMAKE_MATCH_1})
    if(other STREQUAL FOLDER OR other IN_LIST MAY_INCLUDE OR included IN_LIST PENDING)
      continue()
    endif()
    if(MAY_INCLUDE)
      string(REPLACE ";" ", " allowed "${MAY_INCLUDE}")
    else()
      set(allowed "no other folder")
    endif()
    message(SEND_ERROR
      "${shown} includes ${included}: form/${FOLDER} may include ${allowed} "
      "(declared with tavrin_form_library)")
    math(EXPR refused "${refused} + 1")
  endforeach()
endforeach()
if(refused GREATER 0)
  message(FATAL_ERROR "form/${FOLDER}: ${refused} source(s) break its declaration")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()

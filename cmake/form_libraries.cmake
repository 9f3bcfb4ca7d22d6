# The windows and the modules under form/ are one static library per folder.
# Each folder declares the folders its sources may include; a folder may name
# only folders declared before it, so the declared graph has no cycle, and a
# check that runs as part of the build fails it when a source includes
# form/<X>/ for an X its folder did not declare.
#
#   tavrin_form_library(<folder> [NO_WINDOWS] [DOMAIN] [TEXT_PENDING] [MAY_INCLUDE <folder>...]
#                       [PENDING <header>...] [LAYER_PENDING <header>...]
#                       [SHOWN_PENDING <source>...] [LINKS <target>...])
#
# makes the library tavrin_form_<folder> of form/<folder>/*.cpp, linked to
# LINKS, and appends it to the global property tavrin_form_libraries (every
# folder's library, in declaration order). PENDING names headers of other
# folders (form/<X>/<name>.h) that the folder still includes against the
# declared order: each is a known fault to remove, listed where it is
# declared, and no other header of that folder may be included. A folder
# declared NO_WINDOWS fails the check when a source of it defines a window.
# A folder declared DOMAIN is the layer that computes and writes documents
# and rules: a second check asks the compiler what each of its sources and
# headers includes (every header, also through another one or by a relative
# path; cmake/check_layer_dependencies.cmake) and fails on a Qt Widgets
# header, a header of the window layers of platform/ (ui, report, devices,
# server) or a header of a folder it did not name. LAYER_PENDING names such
# platform headers the layer still includes, each a known fault to remove
# (that header alone passes).
#
# Every folder reads a stored value through its readers alone (the one
# reader of stored figures, the postings' reading, the reading of stored
# dates and times): its sources are compiled with
# TAVRIN_STORED_VALUE_READERS, under which a raw reader of db::Value
# (currency(), integer(), date(), ...) is an error naming the reader to use
# (platform/db/value.h), and a third check fails on a number read out of a
# value's text on one line (rt::val(v.raw()), std::stoll(v.text()):
# cmake/check_stored_text_readers.cmake). Its sources are compiled with
# TAVRIN_STORED_TEXT_READERS too, under which Value::text(), which raises on
# NULL, is an error naming text_or(); a folder declared TEXT_PENDING still
# reads a stored text by text() somewhere, a known fault to remove, listed
# where it is declared. The same check of a folder's lines fails on a figure
# or date read back out of a caption or a list's cell the window drew
# (rt::cdbl(l.Caption()), rt::parse_datetime(row.SubItem(2))): a window
# keeps the value it shows beside it. SHOWN_PENDING names the sources
# (form/<folder>/<name>) that still do, each a known fault to remove (one
# that no longer does fails the check until it is taken off).
#
# The libraries do not link each other: the programs take every one of them
# whole (each window registers itself by name and is reached by no symbol),
# and a library named both whole and plainly on one link line is refused.

set(tavrin_form_check_script ${CMAKE_CURRENT_LIST_DIR}/check_form_includes.cmake)
set(tavrin_layer_check_script ${CMAKE_CURRENT_LIST_DIR}/check_layer_dependencies.cmake)
set(tavrin_stored_text_check_script ${CMAKE_CURRENT_LIST_DIR}/check_stored_text_readers.cmake)

function(tavrin_form_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_WINDOWS;DOMAIN;TEXT_PENDING" ""
                        "MAY_INCLUDE;PENDING;LAYER_PENDING;SHOWN_PENDING;LINKS")
  get_property(declared GLOBAL PROPERTY tavrin_form_folders)
  if(folder IN_LIST declared)
    message(FATAL_ERROR "form/${folder} is declared twice")
  endif()
  foreach(lower IN LISTS arg_MAY_INCLUDE)
    if(NOT lower IN_LIST declared)
      message(FATAL_ERROR
        "form/${folder} may include only folders declared before it; "
        "form/${lower} is not (declare it first, or the folders include each other)")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY tavrin_form_folders ${folder})

  set(dir ${PROJECT_SOURCE_DIR}/form/${folder})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.h)
  set(name tavrin_form_${folder})
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
  # a stored value is read here through its readers alone: its raw readers
  # (value.currency(), .integer(), .date(), ...) do not compile
  # (platform/db/value.h)
  target_compile_definitions(${name} PRIVATE TAVRIN_STORED_VALUE_READERS)
  # and a stored text by text_or(): text() raises on NULL
  if(NOT arg_TEXT_PENDING)
    target_compile_definitions(${name} PRIVATE TAVRIN_STORED_TEXT_READERS)
  endif()
  tavrin_sources_alone(${name} ${srcs})

  set_property(GLOBAL APPEND PROPERTY tavrin_form_libraries ${name})
  # A Release pass's tree (scripts/test) is built in the same run as a Debug
  # tree of the same sources, whose build checks their includes: it does not
  # check them again (the domain's check took 15 s on two cores).
  if(TAVRIN_RELEASE_PASS)
    return()
  endif()

  # lists passed comma-separated: a semicolon would split the argument
  string(REPLACE ";" "," may_include "${arg_MAY_INCLUDE}")
  string(REPLACE ";" "," pending "${arg_PENDING}")
  string(REPLACE ";" "," shown_pending "${arg_SHOWN_PENDING}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/form_includes/${folder}.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFORM_DIR=${PROJECT_SOURCE_DIR}/form -DFOLDER=${folder}
            -DMAY_INCLUDE=${may_include} -DPENDING=${pending}
            -DNO_WINDOWS=${arg_NO_WINDOWS} -DSTAMP=${stamp} -P ${tavrin_form_check_script}
    DEPENDS ${srcs} ${headers} ${tavrin_form_check_script}
    COMMENT "Checking what form/${folder} includes"
    VERBATIM)
  set(checked ${stamp})
  set(readers_stamp ${CMAKE_CURRENT_BINARY_DIR}/form_includes/${folder}.readers_checked)
  add_custom_command(OUTPUT ${readers_stamp}
    COMMAND ${CMAKE_COMMAND} -DFORM_DIR=${PROJECT_SOURCE_DIR}/form -DFOLDER=${folder} -DSTAMP=${readers_stamp}
            -DSHOWN_PENDING=${shown_pending} -P ${tavrin_stored_text_check_script}
    DEPENDS ${srcs} ${headers} ${tavrin_stored_text_check_script}
    COMMENT "Checking how form/${folder} reads stored values and what it shows"
    VERBATIM)
  list(APPEND checked ${readers_stamp})
  if(arg_DOMAIN)
    set(layer_stamp ${CMAKE_CURRENT_BINARY_DIR}/form_includes/${folder}.layer_checked)
    string(REPLACE ";" "," layer_pending "${arg_LAYER_PENDING}")
    add_custom_command(OUTPUT ${layer_stamp}
      COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER}
              "-DINCLUDES=$<JOIN:$<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>,|>"
              -DFORM_DIR=${PROJECT_SOURCE_DIR}/form -DFOLDER=${folder} -DMAY_INCLUDE=${may_include}
              -DPENDING=${layer_pending} -DSTAMP=${layer_stamp} -P ${tavrin_layer_check_script}
      DEPENDS ${srcs} ${headers} ${tavrin_layer_check_script}
      COMMENT "Checking what form/${folder} includes, as the compiler lists it"
      VERBATIM)
    list(APPEND checked ${layer_stamp})
  endif()
  add_custom_target(${name}_includes DEPENDS ${checked})
  add_dependencies(${name} ${name}_includes)
endfunction()

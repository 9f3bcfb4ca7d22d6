# cmake -DFORM_DIR=<dir> -DFOLDER=<folder> [-DSTAMP=<file>] -P check_stored_text_readers.cmake
# Fails when a source under <FORM_DIR>/<FOLDER> reads a number out of a
# stored value's text on one line: a number reading of the run time or the
# standard library (rt::val, rt::cdbl, rt::is_numeric, rt::Currency::parse,
# std::stoll, std::strtod, atof, ...) whose argument takes a value's
# .raw(), .text() or .text_or(). Such a reading raises, or reads "12abc"
# as 12, where the readers of stored values (platform/db/stored_figures.h,
# platform/db/value.h) say unknown. The raw readers of a value themselves
# (value.currency(), .integer(), .date(), ...) are refused by the compiler
# in form/ (TAVRIN_STORED_VALUE_READERS, platform/db/value.h); this check
# sees the text a value converts to, which the compiler cannot tell from
# a typed one. Writes STAMP when no source does.
cmake_minimum_required(VERSION 3.25)
set(number_readers
  "rt::(val|cdbl|is_numeric|clng|cint|to_int64)|Currency::(parse|from_double)|std::sto(i|l|ll|ul|ull|f|d|ld)|std::strto[a-z]+|[^a-z_:]ato(f|i|l|ll)")
set(stored_text "\\.(raw|text|text_or)[ \t]*\\(")
file(GLOB_RECURSE files ${FORM_DIR}/${FOLDER}/*.cpp ${FORM_DIR}/${FOLDER}/*.h)
set(refused 0)
foreach(file IN LISTS files)
  file(RELATIVE_PATH shown ${FORM_DIR}/.. ${file})
  set(reading "(${number_readers})[ \t]*\\([^;]*${stored_text}")
  file(STRINGS ${file} lines REGEX "${reading}")
  foreach(line IN LISTS lines)
    # (a line's semicolons split it into several items: the one that reads)
    if(NOT line MATCHES "${reading}")
      continue()
    endif()
    string(STRIP "${line}" line)
    message(SEND_ERROR
      "${shown} reads a number out of a stored value's text: ${line}\n"
      "A stored figure is read by db::known_figure() (unknown where it cannot be read), in a posting's own rows "
      "by db::posting_figure(); a row's srno or a count(*) by db::own_whole_number() (platform/db/stored_figures.h, "
      "platform/db/value.h)")
    math(EXPR refused "${refused} + 1")
  endforeach()
endforeach()
if(refused GREATER 0)
  message(FATAL_ERROR "form/${FOLDER}: ${refused} line(s) read a number out of a stored value's text")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()

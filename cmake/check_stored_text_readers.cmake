# cmake -DFORM_DIR=<dir> -DFOLDER=<folder> [-DSHOWN_PENDING=<file,...>] [-DSTAMP=<file>]
#       -P check_stored_text_readers.cmake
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
# a typed one.
# Fails too when a source reads a figure or a date back out of what a
# window drew, on one line: such a reading, or the readers of typed and
# shown figures and of dates (rt::read_typed, rt::parse_datetime, db::figure,
# ...), whose argument takes a label's .Caption() or a list row's
# .SubItem(). A window keeps beside its label or row the value it shows, and
# computes, codes, dates and saves with that value. SHOWN_PENDING names the
# sources of the folder (file names, as form/<FOLDER>/<name>) that still do,
# each a known fault to remove: they pass this part, and one that no longer
# does fails, to be taken off the list. Writes STAMP when no source fails.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" SHOWN_PENDING "${SHOWN_PENDING}")
set(number_readers
  "rt::(val|cdbl|is_numeric|clng|cint|to_int64)|Currency::(parse|from_double)|std::sto(i|l|ll|ul|ull|f|d|ld)|std::strto[a-z]+|[^a-z_:]ato(f|i|l|ll)")
set(shown_readers
  "${number_readers}|rt::(read_typed|read_number|read_paste|parse_datetime|parse_time|parse_date)|db::figure|listed_figure")
set(stored_text "\\.(raw|text|text_or)[ \t]*\\(")
set(drawn_text "\\.(Caption|SubItem)[ \t]*\\(")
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

  set(reading_back "(${shown_readers})[ \t]*\\([^;]*${drawn_text}")
  file(STRINGS ${file} lines REGEX "${reading_back}")
  set(read_back "")
  foreach(line IN LISTS lines)
    if(line MATCHES "${reading_back}")
      string(STRIP "${line}" line)
      list(APPEND read_back "${line}")
    endif()
  endforeach()
  if(shown IN_LIST SHOWN_PENDING)
    if(NOT read_back)
      message(SEND_ERROR
        "${shown} no longer reads a figure or date back out of a caption or cell: take it off SHOWN_PENDING "
        "where form/${FOLDER} is declared")
      math(EXPR refused "${refused} + 1")
    endif()
    continue()
  endif()
  foreach(line IN LISTS read_back)
    message(SEND_ERROR
      "${shown} reads a figure or date back out of a caption or cell it drew: ${line}\n"
      "A window keeps beside its label or row the value it shows, and computes, codes, dates and saves with "
      "that value: a label is for the eye (another program may write it, a clock label lags)")
    math(EXPR refused "${refused} + 1")
  endforeach()
endforeach()
if(refused GREATER 0)
  message(FATAL_ERROR "form/${FOLDER}: ${refused} line(s) read a stored value's text as a number, or a shown text back")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()

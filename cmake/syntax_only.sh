#!/usr/bin/env bash
# A compiler launcher that only checks: it runs the compile command it is
# given with -fsyntax-only (the compiler still writes its list of headers
# for the build's dependencies) and then leaves an empty file as the
# object, so the build knows the source was checked and checks it again
# only when the source or a header it reads changes.
#   syntax_only.sh [--clang <clang++>] <compiler> <arguments...> -o <object> ...
# With --clang the check runs clang's front end instead, which reads the
# same precompiled header in well under half of GCC's time: the command's
# "-include <dir>/cmake_pch.hxx" becomes clang's own header of it
# (<dir>/cmake_pch.hxx.clang.pch, made by the first check that needs it,
# again whenever the build remade GCC's), and GCC's warning, sanitizer and
# debug options are left out (what is checked here is that the source
# compiles alone; the build itself compiles it with all of them).
#   syntax_only.sh --gcc <g++> [<GCC options>...] -- <clang++> <arguments...> -o <object> ...
#   syntax_only.sh --gcc-header <g++> ...  (the same arguments)
# With --gcc, in a tree clang builds, GCC's front end checks instead, with
# the command's warnings (errors, as in the build) and GCC's own options
# after them (the arguments after --gcc's compiler, up to "--"), so that a
# warning GCC gives and clang does not fails here: clang's precompiled
# header becomes GCC's own of the same headers
# (<dir>/cmake_pch.hxx.gcc.hxx.gch, made by the first check that needs it,
# again whenever the build remade clang's), which saves each check the
# seven of its nine seconds that went on reading them. With --gcc-header
# only that header is made (if it is not fresh already) and the source
# left unread: a job of its own that the build runs early, beside other
# work, so that the checks do not wait for it one behind the other at the
# build's end.
set -u
clang=
if [ "${1:-}" = --clang ]; then
  clang=$2
  shift 2
fi
header_only=
if [ "${1:-}" = --gcc-header ]; then
  header_only=1
  set -- --gcc "${@:2}"
fi
if [ "${1:-}" = --gcc ]; then
  gcc=$2
  shift 2
  own=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do own+=("$1"); shift; done
  shift 2  # -- clang++
  common=()  # what the header and the source are read with
  unit=()    # this source, its object and its list of headers
  header=
  pch=
  while [ $# -gt 0 ]; do
    if [ "$1" = -Xclang ] && [ "${2:-}" = -include-pch ]; then
      pch=$4
      shift 4
    elif [ "$1" = -Xclang ] && [ "${2:-}" = -include ]; then
      header=$4
      shift 4
    else
      case $1 in
        -o|-c|-MT|-MF) unit+=("$1" "$2"); shift 2 ;;
        -MD) unit+=("$1"); shift ;;
        *) common+=("$1"); shift ;;
      esac
    fi
  done
  if [ -n "$header" ]; then
    # the header as text with GCC's pragma, and GCC's precompiled header of
    # it, made by the first check that needs it, again whenever the build
    # remade clang's
    text=$header.gcc.hxx
    gch=$text.gch
    if [ ! -f "$gch" ] || [ "$header" -nt "$gch" ] || { [ -n "$pch" ] && [ "$pch" -nt "$gch" ]; }; then
      exec 9>"$gch.lock"
      flock 9
      if [ ! -f "$gch" ] || [ "$header" -nt "$gch" ] || { [ -n "$pch" ] && [ "$pch" -nt "$gch" ]; }; then
        sed 's/^#pragma clang system_header$/#pragma GCC system_header/' "$header" >"$text.new" &&
          mv -f "$text.new" "$text" && : >"$text.cxx" &&
          "$gcc" "${common[@]}" "${own[@]}" -x c++-header -include "$text" -c "$text.cxx" -o "$gch.new" &&
          mv -f "$gch.new" "$gch" || exit
      fi
      exec 9>&-
    fi
    common+=(-include "$text")
  fi
  if [ -z "$header_only" ]; then
    "$gcc" "${common[@]}" "${own[@]}" "${unit[@]}" -fsyntax-only || exit
  fi
  out=
  prev=
  for arg in "${unit[@]}"; do
    [ "$prev" = -o ] && out=$arg
    prev=$arg
  done
  [ -n "$out" ] && : > "$out"
  exit 0
fi

out=
prev=
for arg in "$@"; do
  [ "$prev" = -o ] && out=$arg
  prev=$arg
done

if [ -z "$clang" ]; then
  "$@" -fsyntax-only || exit
  [ -n "$out" ] && : > "$out"
  exit 0
fi

shift  # GCC
common=()  # what the header and the source are read with
unit=()    # this source, its object and its list of headers
header=
while [ $# -gt 0 ]; do
  case $1 in
    -include)
      case $2 in
        */cmake_pch.hxx) header=$2 ;;
        *) common+=("$1" "$2") ;;
      esac
      shift 2 ;;
    -o|-c|-MT|-MF) unit+=("$1" "$2"); shift 2 ;;
    -MD) unit+=("$1"); shift ;;
    -W*|-fsanitize*|-fno-sanitize*|-fno-omit-frame-pointer|-g|-g[0-9]) shift ;;
    *) common+=("$1"); shift ;;
  esac
done

if [ -n "$header" ]; then
  pch=$header.clang.pch
  if [ ! -f "$pch" ] || [ "$header.gch" -nt "$pch" ]; then
    exec 9>"$pch.lock"
    flock 9
    if [ ! -f "$pch" ] || [ "$header.gch" -nt "$pch" ]; then
      "$clang" "${common[@]}" -w -fpch-instantiate-templates -x c++-header "$header" -o "$pch.new" &&
        mv -f "$pch.new" "$pch" || exit
    fi
    exec 9>&-
  fi
  common+=(-include-pch "$pch")
fi
"$clang" "${common[@]}" -w "${unit[@]}" -fsyntax-only || exit
[ -n "$out" ] && : > "$out"
exit 0

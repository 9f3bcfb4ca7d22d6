#!/bin/sh
# A compiler launcher that only checks: it runs the compile command it is
# given with -fsyntax-only (the compiler still writes its list of headers
# for the build's dependencies) and then leaves an empty file as the
# object, so the build knows the source was checked and checks it again
# only when the source or a header it reads changes.
#   syntax_only.sh [--pch <header>]... <compiler> <arguments...> -o <object> ...
#
# Most of a test source's check went to parsing Google Test's, the standard
# library's and Qt's headers, the same for every source. With --pch, the
# first <header> given (each includes such headers, and is precompiled
# beside it as <header>.gch) that holds only headers the source includes
# itself, directly or not, is read first: what the source reads is then
# what it reads without it, those headers being read earlier, and a name
# the source uses without including its header is still an error. The list
# of headers a precompiled one holds is kept beside it
# (<header>.gch.headers).
# A compile whose object is a .gch is run whole (that is the precompiled
# header being made). Debugging information (-g) is left out of both: it
# changes no macro and no diagnostic, and only makes the check slower.
pchs=
while [ "$1" = --pch ]; do
  pchs="$pchs $2"
  shift 2
done
out=
prev=
for arg in "$@"; do
  [ "$prev" = -o ] && out=$arg
  prev=$arg
done

# the arguments without -g, and (in $deps_args) without the object and the
# build's dependency file too, for a listing of the headers read
compiler=$1
shift
args=
deps_args=
skip=
for arg in "$@"; do
  case "$skip$arg" in
    -g|-g[0-9]|-ggdb*|-gdwarf*) continue ;;
  esac
  args="$args $(printf '%s' "$arg" | sed "s/'/'\\\\''/g; s/^/'/; s/\$/'/")"
  if [ -n "$skip" ]; then skip=; continue; fi
  case "$arg" in
    -o|-MF|-MT|-MQ) skip=x; continue ;;
    -MD|-MMD|-c) continue ;;
  esac
  deps_args="$deps_args $(printf '%s' "$arg" | sed "s/'/'\\\\''/g; s/^/'/; s/\$/'/")"
done

# the headers a compile reads (all the files it reads but its source), one
# a line, sorted
headers_read() {
  eval "\"$compiler\" $deps_args -M" |
    sed 's/^[^:]*://; s/\\$//' | tr ' ' '\n' | grep -v '^$' | tail -n +2 |
    xargs realpath -m | sort -u
}

case "$out" in
  *.gch)
    eval "\"$compiler\" $args" || exit
    headers_read > "$out.headers.tmp" && mv "$out.headers.tmp" "$out.headers"
    exit
    ;;
esac

extra=
if [ -n "$pchs" ]; then
  src_headers=$(mktemp)
  if headers_read > "$src_headers" 2>/dev/null; then
    for pch in $pchs; do
      # every header of the precompiled one but its own file, read by the source
      [ -s "$pch.gch.headers" ] || continue
      if [ -z "$(grep -v -x -F "$(realpath -m "$pch")" "$pch.gch.headers" | comm -23 - "$src_headers")" ]; then
        extra="-include '$pch' -Winvalid-pch"
        break
      fi
    done
  fi
  rm -f "$src_headers"
fi
eval "\"$compiler\" $extra $args -fsyntax-only" || exit
[ -n "$out" ] && : > "$out"

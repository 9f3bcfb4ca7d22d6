#!/bin/sh
# A compiler launcher that only checks: it runs the compile command it is
# given with -fsyntax-only (the compiler still writes its list of headers
# for the build's dependencies) and then leaves an empty file as the
# object, so the build knows the source was checked and checks it again
# only when the source or a header it reads changes.
#   syntax_only.sh <compiler> <arguments...> -o <object> ...
out=
prev=
for arg in "$@"; do
  [ "$prev" = -o ] && out=$arg
  prev=$arg
done
"$@" -fsyntax-only || exit
[ -n "$out" ] && : > "$out"

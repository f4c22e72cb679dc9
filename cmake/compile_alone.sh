#!/bin/sh
# The compile launcher of the targets that compile each source alone
# (lumden_sources_alone in cmake/LumdenLayers.cmake): runs the compile command
# it is given, the build's own launcher (ccache) first when there is one, for
# syntax and types only, then leaves the empty object file the build waits for.
#   compile_alone.sh [LAUNCHER...] COMPILER ARGUMENT... -o OBJECT ...
object=
previous=
for argument in "$@"; do
  [ "$previous" = "-o" ] && object=$argument
  previous=$argument
done
"$@" -fsyntax-only || exit $?
: >"$object"

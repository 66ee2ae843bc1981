#!/usr/bin/env bash
# Runs a test program on an Xvfb server of its own: on-own-display.sh SCREEN PROGRAM ARGS...,
# where SCREEN is e.g. 1280x800x24, or "default" for xvfb-run's own.
# xvfb-run -a takes the first free display from 99 on, so two tests starting together can
# both pick the same one and one of them fails to start; beginning the search at a random
# display keeps tests that run in parallel apart.
set -euo pipefail
screen=$1
shift
server_args=()
if [ "$screen" != default ]; then
  server_args=(-s "-screen 0 $screen")
fi
exec xvfb-run -a -n $((RANDOM % 20000 + 100)) "${server_args[@]}" "$@"

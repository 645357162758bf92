#!/bin/sh
# Started with no display and no platform asked for, the program says so in one
# line, with how to run it offscreen, and fails instead of aborting.
# Usage: no_display_test.sh PROGRAM
expected="orvella: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); to run without one, start it with QT_QPA_PLATFORM=offscreen"
output=$(env -i "$1" 2>&1)
status=$?
echo "exit code $status: $output"
[ "$status" -ne 0 ] && [ "$status" -lt 128 ] && [ "$output" = "$expected" ]

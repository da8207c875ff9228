#!/bin/sh
# Fails when the core library refers to anything of GTK, GDK, Pango or GLib:
# the map format and the camera maths must build and test without them.
set -e
found=$(nm --undefined-only "$1" | grep -E ' (gtk|gdk|g|pango)_[a-z_]+$' || true)
if [ -n "$found" ]; then
    echo "the core library uses GTK:"
    echo "$found"
    exit 1
fi

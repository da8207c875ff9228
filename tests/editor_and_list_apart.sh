#!/bin/sh
# Fails when the Object Edit window's code calls an operation of the Object
# List, or the list's code one of the editor: they meet only in the app's
# selection and commands.
set -e
calls=$(nm -A -C --undefined-only "$1")
found=$(printf '%s\n' "$calls" | grep -E ':edit_[a-z_]+\.cpp\.o: +U list_' || true)
found="$found$(printf '%s\n' "$calls" | grep -E ':(list_[a-z_]+|row_index)\.cpp\.o: +U edit_' || true)"
if [ -n "$found" ]; then
    echo "the editor and the list call each other:"
    echo "$found"
    exit 1
fi

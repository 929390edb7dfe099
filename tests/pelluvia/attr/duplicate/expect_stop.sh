#!/bin/sh
# Runs the given program and passes when it stopped during start-up with the duplicate
# attribute's fatal text, without reaching its entry function.
out=$("$@" 2>&1)
case "$out" in
    *"entered main"*) echo "$out"; exit 1 ;;
    *"Attribute 'DuplicateProbe' already registered!"*) exit 0 ;;
    *) echo "$out"; exit 1 ;;
esac

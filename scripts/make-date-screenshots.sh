#!/usr/bin/env bash
# Pictures of a movie's date in the file list, the Tags rows, the date editor and its step pages,
# and of a date never set, taken as scripts/make-screenshots.sh takes the editor window's.
# Usage: scripts/make-date-screenshots.sh [build-dir] [output-dir (default: build-dir/screenshots)]
SCREENSHOTS_PROGRAM=corvelle_date_screenshots exec "$(dirname "$0")/make-screenshots.sh" "$@"

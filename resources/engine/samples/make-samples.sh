#!/bin/sh
# Makes the small files of each kind that a value is tried in before it is staged
# (ostrak::ValueTrial): a few KB each, with the blocks a save of such a file writes into.
# Needs ffmpeg, ImageMagick's convert and exiftool. Run from anywhere; writes beside itself.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A movie, a QuickTime movie and a song: one short track each, smallest settings.
ffmpeg -loglevel error -f lavfi -i color=c=gray:s=16x16:d=0.1:r=10 -c:v mpeg4 -q:v 31 -f mp4 "$work/sample.mp4"
ffmpeg -loglevel error -f lavfi -i color=c=gray:s=16x16:d=0.1:r=10 -c:v mpeg4 -q:v 31 -f mov "$work/sample.mov"
ffmpeg -loglevel error -f lavfi -i anullsrc=r=8000:cl=mono -t 0.1 -c:a aac -b:a 8k -f ipod "$work/sample.m4a"
# Pictures.
convert -size 8x8 xc:gray "$work/sample.jpg"
convert -size 8x8 xc:gray "$work/sample.png" 2>/dev/null
convert -size 8x8 xc:gray -compress none "$work/sample.tif"
# Each picture gets the EXIF, XMP and (where the kind has it) IPTC blocks a save writes into, and
# each movie its item list, user data and keys, so that a tried value is read back from the block
# a save of a real file puts it in.
exiftool -q -overwrite_original -all= -IFD0:Software=sample -XMP-dc:Format=image/jpeg -IPTC:ObjectName=sample "$work/sample.jpg"
exiftool -q -overwrite_original -all= -IFD0:Software=sample -XMP-dc:Format=image/png "$work/sample.png" 2>/dev/null
exiftool -q -overwrite_original -IFD0:Software=sample -XMP-dc:Format=image/tiff -IPTC:ObjectName=sample "$work/sample.tif"
for movie in sample.mp4 sample.mov sample.m4a; do
    exiftool -q -overwrite_original -ItemList:Encoder=sample -UserData:Encoder=sample -Keys:Software=sample "$work/$movie"
done
exiftool -q -o "$work/sample.xmp" -XMP-dc:Format=sample
cp "$work"/sample.* "$here/"

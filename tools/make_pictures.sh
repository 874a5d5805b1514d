#!/usr/bin/env bash
# Draws the tab pictures and the report pictures in Data/icons with
# ImageMagick. The results are committed; run this only to redraw them.
set -euo pipefail
cd "$(dirname "$0")/../Data/icons"
font=DejaVu-Sans-Bold

tab() { # name background caption drawing...
  local name=$1 bg=$2 caption=$3; shift 3
  convert -size 107x65 "xc:$bg" -stroke black -strokewidth 1 "$@" \
    -stroke none -fill black -font "$font" -pointsize 13 -gravity south \
    -annotate +0+3 "$caption" -type TrueColor "BMP3:$name.bmp"
}

# An open book.
tab Book '#f4e3c1' "Book" \
  -fill white -draw "polygon 20,10 52,14 52,46 20,42" -draw "polygon 86,10 54,14 54,46 86,42" \
  -fill '#8b4513' -draw "rectangle 52,13 54,47" \
  -stroke '#777' -draw "line 25,20 48,23" -draw "line 25,27 48,30" -draw "line 25,34 48,37" \
  -draw "line 58,23 81,20" -draw "line 58,30 81,27" -draw "line 58,37 81,34"
# A green flag at the start of a road.
tab Start '#cfe8ff' "Start" \
  -fill '#555' -draw "rectangle 30,6 33,46" -fill '#1a9a1a' -draw "polygon 34,7 72,16 34,26" \
  -stroke '#888' -strokewidth 3 -draw "line 10,47 97,47"
# A chequered finish flag.
tab Finish '#ffe0c0' "Finish" \
  -fill '#555' -draw "rectangle 28,6 31,46" -fill white -draw "rectangle 32,7 76,31" \
  -fill black -draw "rectangle 32,7 43,15" -draw "rectangle 54,7 65,15" \
  -draw "rectangle 43,15 54,23" -draw "rectangle 65,15 76,23" \
  -draw "rectangle 32,23 43,31" -draw "rectangle 54,23 65,31"
# A calendar leaf with a day crossed out.
tab Off '#ffd0d0' "Days off" \
  -fill white -draw "rectangle 30,5 77,45" -fill '#d22' -draw "rectangle 30,5 77,14" \
  -stroke '#999' -draw "line 30,24 77,24" -draw "line 30,34 77,34" \
  -draw "line 42,14 42,45" -draw "line 54,14 54,45" -draw "line 66,14 66,45" \
  -stroke '#006400' -strokewidth 3 -draw "line 55,25 65,33" -draw "line 65,25 55,33"
# A list of days with ticks.
tab Plan '#d8f0d8' "Plan" \
  -fill white -draw "rectangle 28,4 79,46" \
  -stroke '#336' -draw "line 44,12 73,12" -draw "line 44,21 73,21" -draw "line 44,30 73,30" -draw "line 44,39 73,39" \
  -stroke '#1a7a1a' -strokewidth 2 -draw "polyline 32,11 35,14 40,8" -draw "polyline 32,20 35,23 40,17" \
  -draw "polyline 32,29 35,32 40,26"

# Report header: a reader with an open book, and a ruler across the page.
convert -size 88x60 xc:white -stroke black -strokewidth 1 \
  -fill '#f0c090' -draw "circle 44,14 44,5" \
  -fill '#3060b0' -draw "polygon 30,26 58,26 62,58 26,58" \
  -fill white -draw "polygon 14,34 43,38 43,54 14,50" -draw "polygon 74,34 45,38 45,54 74,50" \
  -fill '#8b4513' -draw "rectangle 43,37 45,55" \
  -quality 92 Reading.jpg
ticks=""
for x in $(seq 10 10 690); do
  if (( x % 50 == 0 )); then ticks+="line $x,0 $x,10 "; else ticks+="line $x,0 $x,5 "; fi
done
convert -size 700x18 xc:'#f3e6b0' -stroke '#6b5a1e' -fill none -draw "rectangle 0,0 699,17" \
  -draw "$ticks" -quality 92 ruler.jpg

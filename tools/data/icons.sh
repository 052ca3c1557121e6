#!/bin/sh
# Draws the pictures made from the program icon (programs/arvendel/arvendel.svg):
# the 48x48 icon of the icon theme (programs/arvendel/arvendel-48.png) and
# xboard's 100x50 engine logo (programs/sablemir/sablemir-logo.png). Needs rsvg-convert
# (Debian's librsvg2-bin). Run from the repository root after changing the icon.
set -e
svg=programs/arvendel/arvendel.svg
rsvg-convert -w 48 -h 48 "$svg" -o programs/arvendel/arvendel-48.png
# The logo: the icon at 50x50 in the middle of a white 100x50 field.
logo="$(mktemp)"
trap 'rm -f "$logo"' EXIT
{
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">'
  echo '<rect width="100" height="50" fill="#ffffff"/>'
  echo '<g transform="translate(25 0) scale(0.78125)">'
  sed '1,/<svg/d; /<\/svg>/d' "$svg"
  echo '</g>'
  echo '</svg>'
} >"$logo"
rsvg-convert -w 100 -h 50 "$logo" -o programs/sablemir/sablemir-logo.png
echo "wrote programs/arvendel/arvendel-48.png and programs/sablemir/sablemir-logo.png."

#!/bin/sh
# The KML that --karte writes for 21 August 2017: well-formed XML (xmllint), and each of the
# names the issue gives is the name of a Placemark, as Google Earth and Marble show them.
# Arguments: PROGRAM XMLLINT FOLDER
set -e
KML="$3/karte.kml"
"$1" --karte 21.8.2017 "$KML"
"$2" --noout "$KML"
for name in "Zentrallinie" "Nordgrenze der Zentralzone" "Südgrenze der Zentralzone" \
            "Nordgrenze der partiellen Finsternis" "Südgrenze der partiellen Finsternis" \
            "Größte Finsternis"; do
  count=$("$2" --xpath "count(//*[local-name()='Placemark']/*[local-name()='name'][.='$name'])" "$KML")
  [ "$count" -ge 1 ] || { echo "no Placemark named \"$name\""; exit 1; }
done

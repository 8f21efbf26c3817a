#!/bin/sh
# Sends the rows of specials.csv one after another, a minute each: the placeholders {= dish}
# and {= price} of the messages take the row's columns "dish" and "price".
set -e
rows=$(($(grep -c . specials.csv) - 1))
row=1
while [ "$row" -le "$rows" ]; do
    signcast-cli send --all --values specials.csv --row "$row"
    sleep "${SECONDS_PER_ROW:-60}"
    row=$((row + 1))
done

#!/bin/sh
# Sends the rows of dishes.csv one after another, a minute each: the placeholders {= dish}
# and {= price} of the messages take the row's columns "dish" and "price".
set -e
rows=$(($(grep -c . dishes.csv) - 1))
row=1
while [ "$row" -le "$rows" ]; do
    signcast-cli send --all --values dishes.csv --row "$row"
    sleep "${SECONDS_PER_ROW:-60}"
    row=$((row + 1))
done

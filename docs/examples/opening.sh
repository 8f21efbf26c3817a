#!/bin/sh
# Switches message 1 ("We are open") on and sends every message that is on to the sign.
set -e
cd "$HOME/sign"
form=$(signcast-cli show 1)
signcast-cli set 1 -- "${form#'{off}'}"
signcast-cli send --all

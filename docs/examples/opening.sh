#!/bin/sh
# Switches message 0 ("We are open") on and sends every message that is on to the sign.
set -e
cd "$HOME/sign"
form=$(signcast-cli show 0)
signcast-cli set 0 -- "${form#'{off}'}"
signcast-cli send --all

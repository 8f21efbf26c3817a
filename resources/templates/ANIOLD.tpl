; Animation palette of signs with the older animation set.
size 130 106
font 6
; number kind x y width height picture caption flags (dialog units)
1063 button 2 0 62 16 - "Welcome"
1055 button 2 18 62 16 - "Slot machine"
1056 button 2 36 62 16 - "Thank You"
1057 button 2 54 62 16 - "No smoking"
1058 button 2 72 62 16 - "Animal"
1059 button 66 0 62 16 - "Fireworks"
1060 button 66 18 62 16 - "Turbo Car"
1061 button 66 36 62 16 - "Cherry Bomb"
1062 button 66 54 62 16 - "Don't Drink"
1064 button 66 72 30 16 - "TIME"
1065 button 98 72 30 16 - "DATE"
1067 button 2 90 62 16 - "Trumpet" disabled
1068 button 66 90 62 16 - "News Flash" disabled

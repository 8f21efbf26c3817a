; Animation palette of signs without animations: only time and date.
size 130 107
font 6
; number kind x y width height picture caption flags (dialog units)
1063 button 2 0 62 16 - "Welcome" disabled
1055 button 2 18 62 16 - "Slot machine" disabled
1056 button 2 36 62 16 - "Trumpet" disabled
1057 button 2 54 62 16 - "No smoking" disabled
1058 button 2 72 62 16 - "Don't drink" disabled
1059 button 66 0 62 16 - "Fish" disabled
1060 button 66 18 62 16 - "Fireworks" disabled
1061 button 66 36 62 16 - "Balloons" disabled
1062 button 66 54 62 16 - "Cherry bomb" disabled
1064 button 66 72 30 16 - "TIME"
1065 button 98 72 30 16 - "DATE"
1067 button 2 90 62 16 - "Thank you" disabled
1068 button 66 90 62 16 - "News Flash" disabled

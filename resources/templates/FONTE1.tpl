; Font palette, one row, large text: the aspects of the current font slot.
size 140 26
font 8
; number kind x y width height picture caption flags (dialog units)
1050 button 2 2 24 22 bitmap:178 -
1051 button 28 2 24 22 bitmap:179 -
1052 button 54 2 24 22 bitmap:180 -
1053 button 80 2 24 22 bitmap:181 -
1054 button 112 2 24 22 - -

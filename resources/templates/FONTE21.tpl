; Font palette, one row, normal text: the aspects of the current font slot.
size 190 30
font 8
; number kind x y width height picture caption flags (dialog units)
1050 button 2 2 32 28 bitmap:178 -
1051 button 38 2 32 28 bitmap:179 -
1052 button 74 2 32 28 bitmap:180 -
1053 button 110 2 32 28 bitmap:181 -
1054 button 154 2 32 28 - -

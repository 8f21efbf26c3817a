; Font palette, two rows, large text: standard font above, fancy font below.
size 158 50
font 8
; number kind x y width height picture caption flags (dialog units)
1038 button 2 2 24 22 bitmap:182 -
1039 button 28 2 24 22 bitmap:183 -
1040 button 54 2 24 22 bitmap:184 -
1041 button 80 2 24 22 bitmap:185 -
1042 button 106 2 24 22 bitmap:186 -
1043 button 2 26 24 22 bitmap:188 -
1044 button 28 26 24 22 bitmap:189 -
1045 button 54 26 36 22 bitmap:191 -
1046 button 92 26 38 22 bitmap:192 -
1047 button 132 26 24 22 bitmap:193 -

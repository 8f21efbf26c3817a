; Font palette, two rows, normal text: standard font above, fancy font below.
size 216 60
font 8
; number kind x y width height picture caption flags (dialog units)
1038 button 4 4 30 26 bitmap:182 -
1039 button 36 4 30 26 bitmap:183 -
1040 button 68 4 30 26 bitmap:184 -
1041 button 100 4 30 26 bitmap:185 -
1042 button 132 4 30 26 bitmap:186 -
1043 button 4 34 30 26 bitmap:188 -
1044 button 36 34 30 26 bitmap:189 -
1045 button 68 34 50 26 bitmap:191 -
1046 button 122 34 50 26 bitmap:192 -
1047 button 176 34 32 26 bitmap:193 -

; Colour palette of palette profiles, normal text: one button per colour code, then 1038, kept
; hidden: it has no colour and lies below the palette's edge.
size 80 73
font 8
; number kind x y width height picture caption flags (dialog units)
1026 button 0 2 16 14 bitmap:159 -
1027 button 20 2 16 14 bitmap:161 -
1028 button 40 20 16 14 bitmap:162 -
1029 button 60 20 16 14 bitmap:163 -
1030 button 0 20 16 14 bitmap:164 -
1031 button 20 20 16 14 bitmap:165 -
1032 button 40 2 16 14 bitmap:166 -
1033 button 60 2 16 14 bitmap:167 -
1034 button 0 38 16 14 bitmap:168 -
1035 button 20 38 16 14 bitmap:169 -
1036 button 40 38 16 14 bitmap:170 -
1037 button 60 38 16 14 bitmap:171 -
1038 button 0 56 16 14 - - hidden

; Colour palette of palette profiles, large text: one button per colour code, then 1038, kept
; hidden: it has no colour and lies below the palette's edge.
size 58 58
font 8
; number kind x y width height picture caption flags (dialog units)
1026 button 2 2 12 12 bitmap:159 -
1027 button 16 2 12 12 bitmap:161 -
1028 button 30 16 12 12 bitmap:162 -
1029 button 44 16 12 12 bitmap:163 -
1030 button 2 16 12 12 bitmap:164 -
1031 button 16 16 12 12 bitmap:165 -
1032 button 30 2 12 12 bitmap:166 -
1033 button 44 2 12 12 bitmap:167 -
1034 button 2 30 12 12 bitmap:168 -
1035 button 16 30 12 12 bitmap:169 -
1036 button 30 30 12 12 bitmap:170 -
1037 button 44 30 12 12 bitmap:171 -
1038 button 2 44 12 12 - - hidden

; Tool bar, normal text.
size 220 28
font 8
; number kind x y width height picture caption flags (dialog units)
1002 list 0 1 58 90 - -
1001 list 61 1 40 64 - -
1079 button 109 1 14 12 icon:142 -
1080 button 123 1 14 12 icon:143 -
1092 button 137 1 14 12 icon:144 -
1134 button 159 1 14 12 icon:317 - hidden
1082 button 173 1 14 12 icon:174 -
1083 button 188 1 14 12 icon:156 -
1084 button 204 1 14 12 icon:157 -
1090 button 0 16 14 12 icon:151 -
1086 button 14 16 14 12 icon:152 -
1087 button 28 16 14 12 icon:153 - disabled
1088 button 60 16 14 12 icon:146 -
1089 button 78 16 14 12 icon:150 -
1000 list 110 16 45 74 - -
1020 list 186 16 32 56 - -

; Tool bar, large text.
size 165 26
font 8
; number kind x y width height picture caption flags (dialog units)
1002 list 0 0 54 90 - -
1001 list 55 0 34 64 - -
1079 button 91 0 10 10 icon:142 -
1080 button 101 0 10 10 icon:143 -
1092 button 111 0 10 10 icon:144 -
1134 button 121 0 10 10 icon:317 - hidden
1082 button 133 0 10 10 icon:174 -
1083 button 143 0 10 10 icon:156 -
1084 button 154 0 10 10 icon:157 -
1090 button 0 14 10 10 icon:151 -
1086 button 10 14 10 10 icon:152 -
1087 button 20 14 10 10 icon:153 - disabled
1088 button 56 14 10 10 icon:146 -
1089 button 68 14 10 10 icon:150 -
1000 list 94 12 37 74 - -
1020 list 136 12 28 56 - -

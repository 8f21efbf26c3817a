; Colour palette of RGB profiles: four rows of eight; the last three buttons are unused.
size 111 54
font 8
; number kind x y width height picture caption flags (dialog units)
1094 button 0 0 12 12 bitmap:246 -
1095 button 14 0 12 12 bitmap:248 -
1096 button 28 0 12 12 bitmap:249 -
1097 button 42 0 12 12 bitmap:250 -
1098 button 56 0 12 12 bitmap:251 -
1099 button 70 0 12 12 bitmap:252 -
1100 button 84 0 12 12 bitmap:253 -
1101 button 98 0 12 12 bitmap:254 -
1102 button 0 14 12 12 bitmap:255 -
1103 button 14 14 12 12 bitmap:256 -
1104 button 28 14 12 12 bitmap:257 -
1105 button 42 14 12 12 bitmap:258 -
1106 button 56 14 12 12 bitmap:259 -
1107 button 70 14 12 12 bitmap:261 -
1108 button 84 14 12 12 bitmap:262 -
1109 button 98 14 12 12 bitmap:263 -
1110 button 0 28 12 12 bitmap:264 -
1111 button 14 28 12 12 bitmap:265 -
1112 button 28 28 12 12 bitmap:266 -
1113 button 42 28 12 12 bitmap:267 -
1114 button 56 28 12 12 bitmap:268 -
1115 button 70 28 12 12 bitmap:269 -
1116 button 84 28 12 12 bitmap:270 -
1117 button 98 28 12 12 bitmap:271 -
1118 button 0 42 12 12 bitmap:272 -
1119 button 14 42 12 12 bitmap:273 -
1120 button 28 42 12 12 bitmap:274 -
1121 button 42 42 12 12 bitmap:275 -
1122 button 56 42 12 12 bitmap:276 -
1123 button 70 42 12 12 - - hidden disabled
1124 button 84 42 12 12 - - hidden disabled
1125 button 98 42 12 12 - - hidden disabled

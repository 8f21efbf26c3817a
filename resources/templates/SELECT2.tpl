; Message bar, normal text, English: Send All carries its caption.
size 251 12
font 8
; number kind x y width height picture caption flags (dialog units)
1078 button 0 0 14 12 icon:194 -
1072 button 30 0 14 12 icon:137 -
1073 button 46 0 14 12 icon:138 -
1074 button 108 0 14 12 icon:139 -
1075 button 124 0 14 12 icon:140 -
1135 button 146 0 14 12 icon:318 -
1076 button 164 0 14 12 icon:145 -
1077 button 182 0 30 12 icon:175 "Send All"
1071 button 218 0 14 12 icon:135 -
1137 button 236 0 14 12 icon:319 -

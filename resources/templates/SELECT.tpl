; Message bar, large text, English: Send All carries its caption.
size 187 12
font 8
; number kind x y width height picture caption flags (dialog units)
1078 button 0 0 10 10 icon:194 -
1072 button 22 0 10 10 icon:137 -
1073 button 34 0 10 10 icon:138 -
1074 button 80 0 10 10 icon:139 -
1075 button 92 0 10 10 icon:140 -
1135 button 104 0 10 10 icon:318 -
1076 button 116 0 10 10 icon:145 -
1077 button 130 0 28 10 icon:175 "Send All"
1071 button 164 0 10 10 icon:135 -
1137 button 176 0 10 10 icon:319 -

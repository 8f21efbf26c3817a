; Animation palette of RGB signs.
size 130 137
font 6
; number kind x y width height picture caption flags (dialog units)
1063 button 2 0 62 16 - "Welcome"
1055 button 2 17 62 16 - "Sale"
1056 button 2 34 62 16 - "Happy 4th"
1057 button 2 51 62 16 - "No smoking"
1058 button 2 68 62 16 - "Don't Drink"
1059 button 2 85 62 16 - "News Flash"
1060 button 2 102 62 16 - "Christmas"
1061 button 67 0 62 16 - "Fireworks"
1062 button 67 17 62 16 - "Smile"
1064 button 2 119 62 16 - "TIME"
1065 button 67 119 62 16 - "DATE"
1067 button 67 34 62 16 - "Thank You"
1068 button 67 51 62 16 - "Fish"
1066 button 67 68 62 16 - "Open"
1069 button 67 85 62 16 - "Close"
1070 button 67 102 62 16 - "Flag"

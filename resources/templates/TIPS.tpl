; Tip window: no controls; its size follows the tip text.
size 0 0
font 6

# The colours of the count scale, dark to light, evenly spaced: the LCS
# table's figure loads them, and the explorer's build reads them, in order,
# for its own scale.
set palette defined (0 '#440154', 0.25 '#3b528b', 0.5 '#21918c', 0.75 '#5ec962', 1 '#fde725')

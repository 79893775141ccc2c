# The Material colour scheme made from one seed colour (Qt Gui only).
list(APPEND TELLIVAN_SOURCES
  color/color_math.h color/color_math.cpp
  color/cam16.h color/cam16.cpp
  color/hct.h color/hct.cpp
  color/tonal_palette.h color/tonal_palette.cpp
  color/contrast.h color/contrast.cpp
  color/dynamic_scheme.h color/dynamic_scheme.cpp
  color/dynamic_color.h color/dynamic_color.cpp
  color/color_scheme.h color/color_scheme.cpp
)

list(APPEND TELLIVAN_SOURCES
  ui/labels/barcode_symbol.h ui/labels/barcode_symbol.cpp
  ui/labels/label_sheet.h ui/labels/label_sheet.cpp
  ui/labels/label_pdf.h ui/labels/label_pdf.cpp)

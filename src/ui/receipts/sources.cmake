list(APPEND TELLIVAN_SOURCES
  ui/receipts/receipt.h ui/receipts/receipt.cpp
  ui/receipts/receipt_pdf.h ui/receipts/receipt_pdf.cpp)

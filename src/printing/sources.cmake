# Receipts and labels: their layout, their PDF writers, the barcode symbol,
# and the offer to print or open one once it is written.
list(APPEND TELLIVAN_SOURCES
  printing/print_choices.h
  printing/receipt.h printing/receipt.cpp
  printing/receipt_pdf.h printing/receipt_pdf.cpp
  printing/barcode_symbol.h printing/barcode_symbol.cpp
  printing/label_sheet.h printing/label_sheet.cpp
  printing/label_pdf.h printing/label_pdf.cpp
  printing/receipt_offer.h printing/receipt_offer.cpp)
list(APPEND TELLIVAN_QML_FILES printing/LabelLayoutChoice.qml printing/ReceiptOfferDialog.qml)

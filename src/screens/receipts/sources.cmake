list(APPEND TELLIVAN_SOURCES screens/receipts/receipt_offer.h screens/receipts/receipt_offer.cpp)
list(APPEND TELLIVAN_QML_FILES screens/receipts/LabelLayoutChoice.qml screens/receipts/ReceiptOfferDialog.qml)

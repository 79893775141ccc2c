list(APPEND TELLIVAN_SOURCES)
list(APPEND TELLIVAN_QML_FILES
  screens/inventory/ProductsScreen.qml
  screens/inventory/SoldProductsScreen.qml)

list(APPEND TELLIVAN_SOURCES
  screens/inventory/products_screen_state.h screens/inventory/products_screen_state.cpp
  screens/inventory/sold_products_screen_state.h screens/inventory/sold_products_screen_state.cpp
)
list(APPEND TELLIVAN_QML_FILES
  screens/inventory/ActionIconButton.qml
  screens/inventory/AmountLine.qml
  screens/inventory/ProductActions.qml
  screens/inventory/ProductCard.qml
  screens/inventory/LabelsDialog.qml
  screens/inventory/ProductDialog.qml
  screens/inventory/ProductsScreen.qml
  screens/inventory/SaleCard.qml
  screens/inventory/SoldProductsScreen.qml)

list(APPEND TELLIVAN_SOURCES
  screens/customers/device_texts.h screens/customers/device_texts.cpp
  screens/customers/device_lookup_state.h screens/customers/device_lookup_state.cpp
  screens/customers/customers_screen_state.h screens/customers/customers_screen_state.cpp
  screens/customers/units_state.h screens/customers/units_state.cpp
  screens/customers/warranty_terms_state.h screens/customers/warranty_terms_state.cpp)
list(APPEND TELLIVAN_QML_FILES
  screens/customers/CustomersScreen.qml
  screens/customers/DeviceLookupDialog.qml
  screens/customers/ReceiveUnitsDialog.qml
  screens/customers/UnitSaleDialog.qml
  screens/customers/WarrantySettings.qml
  screens/customers/RepairDeviceFields.qml)

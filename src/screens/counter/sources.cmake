list(APPEND TELLIVAN_SOURCES
  screens/counter/counter_screen_state.h screens/counter/counter_screen_state.cpp)
list(APPEND TELLIVAN_QML_FILES
  screens/counter/CounterScreen.qml
  screens/counter/PaymentDialog.qml
  screens/counter/DrawerDialog.qml)

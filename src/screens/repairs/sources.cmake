list(APPEND TELLIVAN_SOURCES
  screens/repairs/customer_notice.h screens/repairs/customer_notice.cpp
  screens/repairs/repair_changes.h screens/repairs/repair_changes.cpp
  screens/repairs/repairs_screen_state.h screens/repairs/repairs_screen_state.cpp)
list(APPEND TELLIVAN_QML_FILES
  screens/repairs/RepairsScreen.qml
  screens/repairs/RepairCard.qml
  screens/repairs/RepairDetailRow.qml
  screens/repairs/RepairActionButton.qml
  screens/repairs/RepairDialog.qml
  screens/repairs/RepairTextArea.qml
  screens/repairs/AmountDialog.qml
  screens/repairs/DeleteRepairDialog.qml)

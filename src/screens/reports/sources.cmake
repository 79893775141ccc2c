list(APPEND TELLIVAN_SOURCES)
list(APPEND TELLIVAN_QML_FILES
  screens/reports/DashboardScreen.qml
  screens/reports/ProfitsScreen.qml)

list(APPEND TELLIVAN_SOURCES)
list(APPEND TELLIVAN_QML_FILES
  screens/repairs/RepairsScreen.qml)

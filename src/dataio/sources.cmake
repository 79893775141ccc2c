# Product lists in, records and reports out, as the window offers them: the
# import's preview and the export's questions, their words, and their dialogs.
list(APPEND TELLIVAN_SOURCES
  dataio/data_io_words.h dataio/data_io_words.cpp
  dataio/data_export_state.h dataio/data_export_state.cpp
  dataio/product_import_state.h dataio/product_import_state.cpp)
list(APPEND TELLIVAN_QML_FILES
  dataio/DataExporter.qml
  dataio/DataMenuButton.qml
  dataio/ProductImportDialog.qml)
